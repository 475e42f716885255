/*
 * Fills a hidden panel whose dropdown rows and sorted marker list share one order, so the row
 * picked is directly the position of the marker to go to. Creation builds both and hooks the
 * button; a click then reads the row and moves the car there.
 */
#include "game/devtools/debug_missions.hpp"

#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/dropdown.hpp"
#include "game/modes/challenges/missions.hpp"
#include "game/vehicles/car/car_controller.hpp"

#include <algorithm>

namespace game {

using namespace engine;

void DebugMissionsController::onCreate() {
    object().setActive(false);
    std::vector<missionMarker*> markers = Object::findAll<missionMarker>();
    std::ranges::stable_sort(markers, {},
                             [](const missionMarker* marker) { return marker->MissionData().missionIndex; });
    _missionMarkers.assign(markers.begin(), markers.end());
    if (_missionMarkers.empty())
        return;
    if (_missionsDropdown) {
        std::vector<std::string> options;
        for (const missionMarker* marker : markers)
            options.push_back(std::to_string(marker->MissionData().missionIndex));
        _missionsDropdown->setOptions(std::move(options));
        _missionsDropdown->setValueSilently(0);
    }
    if (_spawnButton)
        _spawnButton->clicked.add(this, &DebugMissionsController::Spawn);
}

void DebugMissionsController::Spawn() {
    // The row is a position in the sorted list, not a mission index: with missions 3, 7 and 9, row
    // 1 leads to mission 7. Without a dropdown the first marker is used.
    const int chosen = _missionsDropdown ? _missionsDropdown->value() : 0;
    QVL_CarControllerV3* car = QVL_CarControllerV3::instance.get();
    if (!car || chosen < 0 || chosen >= static_cast<int>(_missionMarkers.size()) || !_missionMarkers[chosen])
        return;
    car->transform().setPosition(_missionMarkers[chosen]->transform().position() + Vec3(0, 2, 0));
}

} // namespace game
