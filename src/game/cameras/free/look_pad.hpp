#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class EventTrigger;
}

namespace game {

class FreelookCamera;
class OrbitCamera;

/// Turns drags on a part of the screen into looking around.
class lookpadCanvas : public engine::Component {
public:
    engine::Ref<engine::EventTrigger> eventTrigger; ///< Of that part.
    float sensitivity = 0.002f; ///< Half the degrees a frame that a drag of one pixel a second turns by.
    bool gamePlay = false;      ///< It steers the drone, and not the orbit camera.
    engine::Ref<FreelookCamera> freelookCam;
    engine::Ref<OrbitCamera> m_CameraOrbit;

    /// Pixels dragged in this frame.
    engine::Vec2 LookInput() const;
    bool IsPressed() const { return isPressed; }

private:
    void onStart() override;
    void onUpdate() override;

    engine::Vec2 touchInput{0}; ///< Pixels per second.
    engine::Vec2 dragInput{0};  ///< Where the finger is.
    engine::Vec2 prevDelta{0};  ///< Where it was a frame ago.
    bool isPressed = false;
};

} // namespace game
