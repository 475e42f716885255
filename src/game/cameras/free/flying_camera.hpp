#pragma once

#include "engine/core/component.hpp"
#include "engine/input/key.hpp"
#include "engine/math/rotation.hpp"

#include <optional>

namespace engine {
class Camera;
} // namespace engine

namespace game {

/// What the drone and the replay's free camera have in common: their keys, their buttons and how they turn. They run on
/// unscaled time, since they mostly fly through a frozen scene.
class FlyingCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> cam; ///< On the same object.
    float Speed = 10;
    bool EnableBoostSpeed = true;
    float BoostSpeed = 20; ///< In place of `Speed`, while the boost key is held.
    bool IsEnabled = true; ///< It takes over its object from physics, and may be steered.
    bool LockCursor = true;
    engine::Key BoostKey = engine::Key::LeftShift;
    engine::Key ToggleKey = engine::Key::T;
    engine::Key UpKey = engine::Key::Space;
    engine::Key DownKey = engine::Key::C;
    float verticalSpeed = 0; ///< How fast the height buttons build up a climb.
    float field = 54;        ///< Degrees of view.
    float fieldSpeed = 0;    ///< How fast the zoom buttons change that.

    // The zoom buttons: in, out and released.
    void upFieldPress() { fieldMultiplier = -1; }
    void downFieldPress() { fieldMultiplier = 1; }
    void fieldUp() { fieldMultiplier = 0; }

    // The height buttons: up, down and released.
    void upCamPress() { nowUp = true; }
    void downCamPress() { nowDown = true; }
    void CamUp();

protected:
    void onEnable() override;
    void onDisable() override;

    void takeOverBody();
    void releaseBody();

    float currentSpeed() const;
    /// 1 up, -1 down, 0 for neither or both.
    float heightKeys() const;
    void climbByButtons(float rate);
    void zoomBy(float degrees, float widest);
    /// Degrees to the right and up.
    void turnBy(engine::Vec2 degrees);
    engine::Quat heading() const;
    /// `stick` is to the right and forwards.
    engine::Vec3 placeAhead(engine::Vec2 stick, float reach) const;

    engine::Quat originalRotation; ///< What the two angles start from.
    float rotationX = 0;           ///< Degrees to the right.
    float rotationY = 0;           ///< Degrees up.
    float verticalMovement = 0;    ///< Metres.
    bool nowUp = false;
    bool nowDown = false;
    float fieldMultiplier = 0; ///< -1 zooms in, 1 out.

private:
    std::optional<bool> wasUsingKinematic; ///< Of the object's body, while that is taken over.
};

} // namespace game
