#pragma once

#include "engine/core/component.hpp"

#include <array>

namespace engine {
class MeshFilter;
class MeshRenderer;
class Slider;
class WheelController;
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

/// A panel of what each of the player's wheels is doing.
class wheelsState : public engine::Component {
public:
    template <class T>
    using PerWheel = std::array<T, 4>;

    float motorMax = 1000; ///< N m that fill a bar.
    float loadMax = 10000; ///< N that fill a bar.
    PerWheel<engine::Ref<engine::Slider>> torqueSlider;
    PerWheel<engine::Ref<engine::Slider>> latslipSlider;
    PerWheel<engine::Ref<engine::Slider>> lngslipSlider;
    PerWheel<engine::Ref<engine::Slider>> loadSlider;

private:
    void onLateUpdate() override;
};

} // namespace game
