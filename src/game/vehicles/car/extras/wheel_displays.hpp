#pragma once

#include "engine/core/component.hpp"

#include <array>

namespace engine {
class MeshFilter;
class MeshRenderer;
class Slider;
class Wheel;
} // namespace engine

namespace game {

/// The looks of a scene's four loose wheels, which the player's car makes match its own.
class wheelsPhys : public engine::Component {
public:
    std::array<engine::Ref<engine::MeshRenderer>, 4> wheels; ///< The brake discs.
    std::array<engine::Ref<engine::MeshFilter>, 4> rubbers;  ///< The tyres.
    std::array<engine::Ref<engine::MeshFilter>, 4> rims;

private:
    void onStart() override;
    void onUpdate() override { registerWithCar(); }

    /// Also with each new car.
    void registerWithCar();
};

/// A panel of what each of the player's wheels is doing: a bar each for its drive torque, its sideways and forward
/// slip, and its load.
class wheelsState : public engine::Component {
public:
    template <class T>
    using PerWheel = std::array<T, 4>;

    PerWheel<engine::Ref<engine::Wheel>> wheels; ///< Front left, front right, rear left, rear right; found at start.
    float motorMax = 5000;                       ///< N m that fill a bar; 1000 once it starts.
    float loadMax = 10000;                       ///< N that fill a bar.
    // As the bars show them, 0 to 1.
    PerWheel<float> torque{};
    PerWheel<float> latslip{};
    PerWheel<float> lngslip{};
    PerWheel<float> load{};
    PerWheel<engine::Ref<engine::Slider>> torqueSlider;
    PerWheel<engine::Ref<engine::Slider>> latslipSlider;
    PerWheel<engine::Ref<engine::Slider>> lngslipSlider;
    PerWheel<engine::Ref<engine::Slider>> loadSlider;

private:
    void onStart() override;
    void onLateUpdate() override;

    /// Those of the car that the damage controller looks after: after a car change, the new one's.
    void findWheels();
};

} // namespace game
