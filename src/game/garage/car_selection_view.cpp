/*
 * Opens and closes the choice of a car in step with the menus, the game hub and the settings.
 * While enabled, the view listens for events that show or hide it and acts on the panel and the
 * garage manager, both of which must be set by then. One kept run, shared by the whole game, lets
 * Close() give the session back what it held before.
 */
#include "game/garage/car_selection_view.hpp"

#include "engine/core/object.hpp"
#include "game/garage/garage_buttons.hpp"
#include "game/garage/garage_manager.hpp"
#include "game/menus/main_menu_buttons.hpp"
#include "game/menus/settings_controller.hpp"
#include "game/sound/bus.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/time_manager.hpp"

namespace game {

using namespace engine;

// The shared pointers are copied, so the old run's data lives on after the session takes another.
void PendingRunChoice::keep(const SessionData& session) {
    kept = Run{session.ScenarioArgs, session.FreeroamData, session.IsNowScenarioSession};
}

void PendingRunChoice::restore(SessionData& session) {
    if (!kept->has_value())
        return;
    const Run& run = **kept;
    session.ScenarioArgs = run.scenarioArgs;
    session.FreeroamData = run.freeroamData;
    session.IsNowScenarioSession = run.isNowScenarioSession;
    // This comes last, as `run` refers into the kept value; once that is empty, a second restore()
    // changes nothing.
    kept->reset();
}

void PendingRunChoice::forget() {
    kept->reset();
}

bool CarSelectionView::_isOpen() const {
    return _carSelectionPanel->isActive();
}

void CarSelectionView::onEnable() {
    gameplayManager::OnShowCarSelection.add(this, &CarSelectionView::openUnlessOpen);
    gameplayManager::OnHideCarSelection.add(this, &CarSelectionView::hide);
    MainMenuScenarioTransition::OnClick.add(this, &CarSelectionView::openUnlessOpen);
    MainMenuFreeroamTransition::OnClick.add(this, &CarSelectionView::openUnlessOpen);
    RaceButton::OnClick.add(this, &CarSelectionView::hide);
    TuningButton::OnClick.add(this, &CarSelectionView::hide);
    SettingsController::OnOpen.add(this, &CarSelectionView::onSettingsOpened);
}

void CarSelectionView::onDisable() {
    gameplayManager::OnShowCarSelection.remove(this, &CarSelectionView::openUnlessOpen);
    gameplayManager::OnHideCarSelection.remove(this, &CarSelectionView::hide);
    MainMenuScenarioTransition::OnClick.remove(this, &CarSelectionView::openUnlessOpen);
    MainMenuFreeroamTransition::OnClick.remove(this, &CarSelectionView::openUnlessOpen);
    RaceButton::OnClick.remove(this, &CarSelectionView::hide);
    TuningButton::OnClick.remove(this, &CarSelectionView::hide);
    SettingsController::OnOpen.remove(this, &CarSelectionView::onSettingsOpened);
}

// Three events lead here, so one that comes while the panel is up must not open the garage again.
void CarSelectionView::openUnlessOpen() {
    if (!_isOpen())
        OpenGarage();
}

void CarSelectionView::OpenGarage() {
    _carSelectionPanel->setActive(true);
    _garageManager->OpenGarage(true);
}

void CarSelectionView::hide() {
    _carSelectionPanel->setActive(false);
    _garageManager->OpenGarage(false);
}

void CarSelectionView::Close() {
    // Done before the branch, so that the session has its run back whichever way the garage
    // closes.
    PendingRunChoice::restore(GameContext::Instance->SessionData);
    gameplayManager* hub = gameplayManager::instance.get();
    if (!hub || hub->IsPaused) {
        hide();
        return;
    }
    _garageManager->OpenGarage(false);
    hub->clickCloseSelectCar();
    // Reached only with a hub that is not paused, so closing the garage over a paused game leaves
    // its time scale alone.
    TimeManager::SetTimeScale(1);
}

// Unlike Close(), this leaves a kept run where it is, so a later restore() can still put it back.
void CarSelectionView::onSettingsOpened() {
    if (!_isOpen())
        return;
    gameplayManager* hub = gameplayManager::instance.get();
    if (hub && !hub->IsPaused) {
        hub->clickCloseSelectCar();
        if (Bus::instance)
            Bus::instance->SetVolume(Bus::silence);
        return;
    }
    hide();
}

} // namespace game
