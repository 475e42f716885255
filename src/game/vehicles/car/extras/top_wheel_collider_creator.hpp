#pragma once

#include "engine/physics/wheel_controller.hpp"

namespace game {

/// Gives a collider the shape of a wheel's upper half, a little oversize, so that what falls on the tyre meets it.
class TopWheelColliderCreator : public engine::Component {
public:
    engine::Ref<engine::WheelController> wheel;
    engine::Ref<engine::MeshCollider> topMeshCollider;

private:
    void onStart() override {
        const float margin = engine::clamp(wheel->radius * 0.1f, 0, 0.1f);
        topMeshCollider->setMesh(
            engine::WheelController::createWheelMesh(wheel->radius + margin, wheel->width + margin, true));
    }
};

} // namespace game
