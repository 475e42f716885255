#include "game/hud/headlights_button.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/controls/button.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

void HeadlightsButton::onCreate() {
    // Heard also while the button is hidden, for the next car may have such lamps.
    gameplayManager::OnCarLoaded.add(this, &HeadlightsButton::onCarLoaded);
    if (Button* button = object().get<Button>())
        button->clicked.add(this, &HeadlightsButton::click);
}

void HeadlightsButton::onDestroy() {
    gameplayManager::OnCarLoaded.remove(this, &HeadlightsButton::onCarLoaded);
}

void HeadlightsButton::onStart() {
    bind(gameplayManager::instance ? gameplayManager::instance->car.get() : nullptr);
}

void HeadlightsButton::bind(QVL_CarControllerV3* car) {
    // The car that is being replaced is still there: look on the new one.
    const bodyMesh* looks = car ? car->object().getInChildren<bodyMesh>(Inactive::Include) : nullptr;
    car_ = looks && looks->haveMovebleLights ? car : nullptr;
    object().setActive(car_ != nullptr);
}

void HeadlightsButton::click() {
    if (car_)
        car_->lowBeamHeadLightsOn = !car_->lowBeamHeadLightsOn;
}

} // namespace game
