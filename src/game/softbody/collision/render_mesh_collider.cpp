#include "game/softbody/collision/render_mesh_collider.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/softbody/skinning/fast_node.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {
namespace {

using namespace engine;

constexpr float softAboveSpeed = 8; // m/s

} // namespace

void testModifyContacts::onCreate() {
    instance = this;
    if (!gameplayManager::instance)
        setEnabled(false);
}

void testModifyContacts::init() {
    col = object().get<MeshCollider>();
    col->modifyContacts.add(this, &testModifyContacts::ModificationEvent);
}

void testModifyContacts::onStart() {
    col->material = GameContext::Instance->CarsData->hardFrictionMaterial;
    rigid = gameplayManager::instance->car->rigid;
}

void testModifyContacts::onUpdate() {
    if (softCollisionChecker::instance->penetrating && col->mesh() &&
        std::exchange(meshVersion_, col->mesh()->version()) != col->mesh()->version())
        col->setMesh(col->mesh());
}

/// The contacts are judged in every physics step, so the car's motion is taken at each step rather than once a frame:
/// in a long frame those of its later steps were judged by a speed that the car no longer had, and a car that set off
/// at a wall within one stopped dead on its solid body instead of crumpling.
void testModifyContacts::onPhysicsStep() {
    tUp = rigid->transform().up();
    vel = normalized(rigid->velocity());
    magnitude = rigid->speed();
}

void testModifyContacts::onDisable() {
    if (col)
        col->modifyContacts.remove(this, &testModifyContacts::ModificationEvent);
}

void testModifyContacts::ModificationEvent(Collider&, std::span<Contact> contacts) {
    for (Contact& contact : contacts) {
        contact.separation = 0;
        contact.ignored |= magnitude > softAboveSpeed && (!softCollisionChecker::carriesCar(contact.normal, tUp) ||
                                                          softCollisionChecker::opposes(contact.normal, vel));
    }
}

void renderMeshCollider::onCreate() {
    instance = this;
    if (!gameplayManager::instance) {
        setEnabled(false);
        return;
    }
    MeshCollider& solid = object().add<MeshCollider>(col->mesh(), true);
    contactModifier = object().add<testModifyContacts>();
    contactModifier->init();
    fastNode& skinner = *col->object().require<softCollisionChecker>().colliderRebuilder;
    skinner.filterCol2 = solid;
    skinner.overwriteCol2();
}

void renderMeshCollider::repair() {
    if (!renderFilter)
        renderFilter = object().getOrAdd<MeshFilter>();
    renderFilter->setMesh(rend ? col->mesh() : nullptr);
}

void positionCopier::setNewTarget() {
    target = testModifyContacts::instance->transform();
    object().require<MeshCollider>().setMesh(testModifyContacts::instance->col->mesh());
}

void positionCopier::pos() {
    if (!target)
        setNewTarget();
    transform().setPose(target->pose());
}

void positionCopier::followIf(bool wanted) {
    if (wanted)
        pos();
}

} // namespace game
