/*
 * Measures how long the car takes to pass set speeds and writes the results into text rows; a
 * second component switches its object off on every level but one. The gas button starts the
 * clock, onUpdate fills in the times, and the speed marker event shows them through
 * ShowSpeedResults. Times are recorded only for entries that _time already has, which Initialize
 * adds. The events are heard only while the detector is enabled.
 */
#include "game/modes/scenario/speed_camera.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/text/format.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/localization/localization_manager.hpp"
#include "game/modes/scenario/road_watchers.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;
using qtx::LocalizationManager;

void AccelerationDetector::onEnable() {
    gameplayManager::OnCarLoaded.add(this, &AccelerationDetector::onCarLoaded);
    gameplayManager::OnChangeCar.add(this, &AccelerationDetector::onCarChanged);
    gameplayManager::OnCrossSpeedMarker.add(this, &AccelerationDetector::ShowSpeedResults);
    gameplayManager::OnCheckYourSpeed.add(this, &AccelerationDetector::onCheckSpeed);
    QVL_UIController::OnPressButton.add(this, &AccelerationDetector::onPressButton);
}

void AccelerationDetector::onDisable() {
    gameplayManager::OnCarLoaded.remove(this, &AccelerationDetector::onCarLoaded);
    gameplayManager::OnChangeCar.remove(this, &AccelerationDetector::onCarChanged);
    gameplayManager::OnCrossSpeedMarker.remove(this, &AccelerationDetector::ShowSpeedResults);
    gameplayManager::OnCheckYourSpeed.remove(this, &AccelerationDetector::onCheckSpeed);
    QVL_UIController::OnPressButton.remove(this, &AccelerationDetector::onPressButton);
}

void AccelerationDetector::Initialize(QVL_CarControllerV3& car) {
    _car = car;
    _time.insert(_time.end(), _speedTest.size(), 0.f);
}

void AccelerationDetector::onCarLoaded(QVL_CarControllerV3& car) {
    // Loading a car only fills an empty reference, whereas a change of car replaces it. Either way
    // the clock and the recorded times carry on.
    if (!_car)
        _car = car;
}

void AccelerationDetector::onCarChanged(QVL_CarControllerV3& car) {
    _car = car;
}

void AccelerationDetector::onPressButton(QVL_UIController::ButtonType type) {
    // Nothing here clears the flag, so letting go of the gas or pressing it again does not restart
    // the clock.
    if (type == QVL_UIController::ButtonType::Gas)
        _startDetecting = true;
}

void AccelerationDetector::onUpdate() {
    // Without a car the clock stands still too, not just the recording.
    if (!_startDetecting || !_car)
        return;
    _timer += Time::delta();
    // An entry is written only while it is 0, so slowing down and speeding up again keeps the
    // first result. Exactly 100 does not yet pass 100. A jump from 98 to 152 in the frame that
    // brings the clock to 6.2 writes 6.2 into both of the first two entries.
    for (std::size_t i = 0; i < _speedTest.size() && i < _time.size(); ++i)
        if (static_cast<float>(_speedTest[i]) < _car->speed && _time[i] == 0)
            _time[i] = _timer;
}

void AccelerationDetector::ShowSpeedResults() {
    const int level = GameContext::Instance->SessionData.ScenarioArgs->LevelIndex;
    // With four thresholds, level index 1 fills rows 0 and 1, while index 4 or above fills all
    // four and then the top speed.
    const int thresholds = static_cast<int>(_speedTest.size());
    // The scenario has a row for each level; a later level shows them all.
    for (int i = 0; i <= std::min(level, thresholds); ++i) {
        const bool isTopSpeed = i == thresholds;
        // An empty list of texts gives row -1 here, which the next check skips.
        const int row = isTopSpeed ? static_cast<int>(_texts.size()) - 1 : i;
        if (row < 0 || row >= std::ssize(_texts) || !_texts[row])
            continue;
        Text& label = *_texts[row];
        label.object().setActive(true);
        if (isTopSpeed) {
            const float best = _maxSpeedDetector ? _maxSpeedDetector->MaxSpeed() : 0;
            label.setText(LocalizationManager::GetString("Scenario/SpeedCamera/MaxSpeed") + " - " +
                          toText(best, "0.0") + " " + LocalizationManager::GetString("SpeedUnitKmh"));
        } else {
            // A speed that was not reached shows as 0.0.
            const float time = i < std::ssize(_time) ? _time[i] : 0;
            label.setText(formatText(LocalizationManager::GetString("Scenario/SpeedCamera/Stats"), 0, _speedTest[i],
                                     toText(time, "0.0")));
        }
    }
}

void LeftEnabledOnscenarioIndex::onEnable() {
    // Having no run counts as the wrong level, so the object also goes off outside a scenario.
    const auto& run = GameContext::Instance->SessionData.ScenarioArgs;
    if (!run || run->LevelIndex != _targetIndex)
        object().setActive(false);
}

} // namespace game
