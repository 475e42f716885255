/*
 * Keeps a hub cap's parent and local pose from creation, so that pull can throw it off as a free
 * body and repair can put it back. The pulled flag makes further pulls do nothing until a repair.
 * A spike strip turns the name of a wheel that enters it into that wheel's number for the body
 * mesh.
 */
#include "game/vehicles/parts/tire_cap.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

#include <array>

namespace game {

using namespace engine;

void tireCap::onCreate() {
    if (!gameplayManager::instance) {
        setEnabled(false);
        return;
    }
    rigid = object().get<Rigidbody>();
    initPos = transform().localPosition();
    intiRot = transform().localEuler();
    parentTr = transform().parent();
}

void tireCap::onStart() {
    if (CollisionManager::instance)
        CollisionManager::instance->GetTireCap(*this);
}

void tireCap::onUpdate() {
    if (assigned)
        return;
    assigned = true;
    MeshCollider& shape = object().getOrAdd<MeshCollider>();
    if (const MeshFilter* filter = object().get<MeshFilter>())
        shape.setMesh(filter->mesh());
    shape.setConvex(true);
}

void tireCap::pull(Vec3 force) {
    if (pulled)
        return;
    constexpr float throwFactor = 2;
    // A kinematic body takes no velocity, so it is freed first; a force of 3 along an axis then
    // sends it off at 6.
    rigid->setKinematic(false);
    transform().setParent(nullptr);
    rigid->setVelocity(force * throwFactor);
    pulled = true;
}

void tireCap::repair() {
    // The parent comes first, as the stored position and angles are local to it.
    transform().setParent(parentTr.get());
    transform().setLocalPosition(initPos);
    transform().setLocalEuler(intiRot);
    rigid->setKinematic(true);
    pulled = false;
}

void spikeStrip::onTriggerEnter(Collider& other) {
    static constexpr std::array<std::string_view, 4> wheelNames{"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
    // The order of the names is the wheel numbering: Wheel_RL is found at 2, and a name not listed
    // is ignored.
    const auto wheel = std::ranges::find(wheelNames, other.object().name);
    // Whichever car is in play now: the one there was at the start may be gone.
    if (wheel != wheelNames.end() && bodyMesh::instance)
        bodyMesh::instance->explodeRubber(static_cast<int>(wheel - wheelNames.begin()));
}

} // namespace game
