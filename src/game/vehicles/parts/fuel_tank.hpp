#pragma once

#include "engine/core/object.hpp"

namespace engine {
class Camera;
class Material;
class MeshRenderer;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class deformationTest;

/// The fuel tank of the x-ray view, whose fuel sloshes as the car turns.
class gasTank final : public engine::Component {
public:
    static inline engine::Ref<gasTank> instance;

    engine::Ref<engine::MeshRenderer> mesh; ///< Of the tank; without one it switches itself off.
    float maxSpeed = 1;                     ///< rad/s: the most that the slosh's speed follows.
    float dampAngle = 0.5f;                 ///< Seconds that the fuel's tilt takes to follow the turning.
    float dampSpeed = 0.5f;                 ///< Likewise, its speed.
    float fill = 0.5f;                      ///< Of the tank, 0..1.

    // As smoothed.
    float ang = 0;
    float speed = 0;

    /// The shader's level for a fill.
    static float levelOf(float fill);

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    std::shared_ptr<engine::Material> mat;
    engine::Ref<deformationTest> deform;
    float refDampAngle = 0;
    float refDampSpeed = 0;
};

/// A label that floats over the fuel tank and says how full it is.
class fuelCapacityUI final : public engine::Component {
public:
    static inline engine::Ref<fuelCapacityUI> instance;

    engine::Ref<engine::RectTransform> ui; ///< The label.
    engine::Ref<engine::Camera> cam;       ///< The main camera, unless set.
    engine::Ref<engine::Text> textCapacity;
    float maxFuel = 35; ///< Litres.
    bool faced = false; ///< The tank is in front of the camera.

    /// " CAPACITY: 17.5/35L".
    static std::string capacityText(float fill, float maxFuel);

private:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onLateUpdate() override;
    void takeTank();

    engine::Ref<engine::RectTransform> canvasRectT;
    engine::Ref<engine::Transform> obj; ///< The tank.
    engine::Ref<gasTank> tankGas;
};

} // namespace game
