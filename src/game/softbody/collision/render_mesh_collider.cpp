#include "game/softbody/collision/render_mesh_collider.hpp"

#include "engine/core/time.hpp"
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
/// Seconds of game time between two shapes of the solid body, whatever the frame rate. The crash is tuned to it: the
/// pushes of a car that drives into a standing one, and the blows that tear parts off what the car hits, are carried by
/// the solid body while it still stands where the net was crushed from.
constexpr double shapePeriod = 1.0 / 60;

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
    shaper_ = softCollisionChecker::instance->colliderRebuilder;
    shaper_->bentFromSteps = true;
}

void testModifyContacts::onEnable() {
    if (shaper_)
        shaper_->bentFromSteps = true;
}

/// The solid body takes the shape that the hull's skinner bent a period ago, and the skinner bends the next after the
/// net as it is now, both on the physics clock rather than once a frame. Once a frame, the shape lagged the net by more
/// steps the fewer the frames, and a crash dented the car otherwise at 30 frames a second or fewer than at 60.
void testModifyContacts::followNet() {
    const double now = Time::physics();
    if (!shaper_ || now + timeTolerance < nextShapeAt_)
        return;
    nextShapeAt_ = std::max(nextShapeAt_ + shapePeriod, now);
    if (softCollisionChecker::instance->penetrating && col->mesh() &&
        std::exchange(meshVersion_, col->mesh()->version()) != col->mesh()->version())
        col->setMesh(col->mesh());
    shaper_->bendAtOnce();
}

/// The contacts are judged in every physics step, so the car's motion is taken at each step rather than once a frame:
/// in a long frame those of its later steps were judged by a speed that the car no longer had, and a car that set off
/// at a wall within one stopped dead on its solid body instead of crumpling.
void testModifyContacts::onPhysicsStep() {
    followNet();
    tUp = rigid->transform().up();
    vel = normalized(rigid->velocity());
    magnitude = rigid->speed();
}

void testModifyContacts::onDisable() {
    // The skinner goes back to bending in the frame, since no step bends it now.
    if (shaper_)
        shaper_->bentFromSteps = false;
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
