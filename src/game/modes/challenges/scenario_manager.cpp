/*
 * Gives a scene's challenges one entry point, reached through `instance`, for starting and for
 * setting up again. A scene with `pauseOnStart` stands at time scale 0 from its creation until
 * `startScenario` sets it to 1.
 */
#include "game/modes/challenges/scenario_manager.hpp"

#include "engine/core/object.hpp"
#include "game/modes/challenges/fall_rocks.hpp"
#include "game/modes/challenges/run_for_life.hpp"
#include "game/modes/challenges/trucks.hpp"
#include "game/modes/challenges/wipe_out.hpp"
#include "game/state/time_manager.hpp"

namespace game {

using namespace engine;

void scenarioManager::onCreate() {
    instance = this;
    if (pauseOnStart)
        TimeManager::SetTimeScale(0);
}

void scenarioManager::onDestroy() {
    if (instance == this)
        instance = nullptr;
}

void scenarioManager::startScenario() {
    TimeManager::SetTimeScale(1);
    if (overlayUI)
        overlayUI->setActive(false);
    if (defCam)
        defCam->setActive(true);
}

// The challenges are independent references, and those left unset are skipped. Time scale, overlay
// and camera stay as they are.
void scenarioManager::repair() {
    if (scenarioTruck)
        scenarioTruck->repair();
    if (scenarioRunForLife)
        scenarioRunForLife->repair();
    if (scenarioWipeOut)
        scenarioWipeOut->repair();
    if (scenarioTwoTrucks)
        scenarioTwoTrucks->repair();
    if (scenarioFallRocks)
        scenarioFallRocks->repair();
}

} // namespace game
