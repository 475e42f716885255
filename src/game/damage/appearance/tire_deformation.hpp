#pragma once

#include "engine/core/object.hpp"

namespace engine {
class Material;
class MeshRenderer;
class Slider;
} // namespace engine

namespace game {

class QVL_WheelCollider;

/// A tyre of the player's car in a gameplay scene: it can burst, shows in the x-ray view, and goes with its wheel.
class TireDeformation final : public engine::Component {
public:
    // The resources of a tyre, and of the message that one has burst.
    static std::string path(int tyreType) { return "softWheels/tire" + std::to_string(tyreType); }
    static std::string burstMessagePath(int wheel) { return "msg/deflateWheels/msg" + std::to_string(wheel); }

    float m_tireInflated = 0.5f; ///< Of its full pressure, 0..1.
    bool inflated = true;        ///< It has not burst.
    engine::Ref<engine::MeshRenderer> rubberRend;
    std::shared_ptr<engine::Material> xrayMat;
    engine::Ref<QVL_WheelCollider> wheel; ///< Set before the start, on a wheel that can be torn off.

    void Inflate(const engine::Slider& slider);

private:
    void onStart() override;

    void addXrayCopy();
};

} // namespace game
