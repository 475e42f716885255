#pragma once

#include "engine/core/component.hpp"
#include "game/vehicles/input/ui_controller.hpp"

#include <vector>

namespace engine {
class Text;
}

namespace game {

class MaxSpeedDetector;
class QVL_CarControllerV3;

/// Times the car from the first press of the gas to 100, 150, 200 and 250 km/h, and shows as many of those times as
/// the level asks for whenever one of its speed markers is passed. The clock runs once per scene.
class AccelerationDetector : public engine::Component {
public:
    engine::Ref<MaxSpeedDetector> _maxSpeedDetector;
    std::vector<engine::Ref<engine::Text>> _texts; ///< One row for each threshold, and a last for the top speed.
    engine::Ref<QVL_CarControllerV3> _car;
    std::vector<int> _speedTest{100, 150, 200, 250}; ///< km/h.
    std::vector<float> _time;                        ///< Seconds to each threshold; 0 until it is passed.
    bool _startDetecting = false;
    float _timer = 0; ///< Seconds since the gas was first pressed.

    void Initialize(QVL_CarControllerV3& car);
    void ShowSpeedResults();

private:
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onCarLoaded(QVL_CarControllerV3& car);
    void onCarChanged(QVL_CarControllerV3& car);
    void onCheckSpeed(bool) {}
    void onPressButton(QVL_UIController::ButtonType type);
};

/// Keeps its object only on one level.
class LeftEnabledOnscenarioIndex : public engine::Component {
public:
    int _targetIndex = 0;

private:
    void onEnable() override;
};

} // namespace game
