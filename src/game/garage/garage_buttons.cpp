/*
 * Connects the garage's race, tuning and unlock buttons to the car held by the garage manager, and
 * tells analytics how the garage was left. The race and tuning buttons save the chosen car before
 * they ask for a level or scene, then raise a static event. The main-menu analytics component
 * listens to those events and compares the car it started with against the latest one announced
 * through GarageManager::OnChageCar. The unlock button goes through a rewarded ad, whose callback
 * extends the player's list of unlocked cars.
 */
#include "game/garage/garage_buttons.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/controls/button.hpp"
#include "game/garage/car_selection_view.hpp"
#include "game/garage/garage_manager.hpp"
#include "game/menus/loading_screen.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/services/car_analytics.hpp"
#include "game/services/game_ad_manager.hpp"
#include "game/services/game_analytics.hpp"
#include "game/services/levels_analytics.hpp"
#include "game/state/catalogue/car_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/scene_loader_service.hpp"

namespace game {

using namespace engine;

namespace {

GameContext& context() {
    return *GameContext::Instance;
}

} // namespace

void RaceButton::onStart() {
    _raceButton->clicked.add(this, &RaceButton::LoadCar);
}

void RaceButton::LoadCar() {
    SessionData& session = context().SessionData;
    // The showcase shows slot 0 as the default car, so a slot picked there earlier does not carry
    // over into this run.
    session.CurCarSlot = 0;
    _garageManager->SaveCurrentCar();
    PendingRunChoice::forget();
    const int car = _garageManager->SelectedCar()->ID;
    // With a live gameplay manager in the mid-level return flow, the car is swapped inside the
    // running level. That path raises OnClickLoadCar instead of OnClick, so the main-menu
    // analytics does not report it as a closed garage.
    if (session.SessionFlow == SessionFlow::MidLevelReturn && gameplayManager::instance) {
        gameplayManager::instance->loadNewCar(car);
        OnClickLoadCar.raise();
    } else {
        session.CurCar = car;
        ScenarioUtils::LoadSavedScenario();
        LevelsAnalytics::SendAnalyticsEvent();
        OnClick.raise();
    }
    CarAnalytics::SendAnalyticsEvent(false);
}

void TuningButton::onStart() {
    _tunningButton->clicked.add(this, &TuningButton::OpenTuning);
}

void TuningButton::OpenTuning() {
    SessionData& session = context().SessionData;
    // Recorded before the load is requested, while the active scene is still the one the player is
    // leaving.
    session.LastLevel = Scene::active().name();
    session.CurCarSlot = 0;
    _garageManager->SaveCurrentCar();
    PendingRunChoice::forget();
    LoadingScreen::ShowLoadScreen(true);
    context().SceneLoaderService->LoadSceneAsync(paintScene, {});
    OnClick.raise();
}

void UnlockCarButton::onStart() {
    _unlockButton->clicked.add(this, &UnlockCarButton::Click);
}

void UnlockCarButton::Click() {
    GameAdManager& ads = *context().GameAdManager;
    if (!ads.IsRewardedReady()) {
        _garageManager->OpenNoAdPopUp();
        return;
    }
    ads.ShowRewarded(Delegate<>(this, &UnlockCarButton::Unlock), {});
    GameAnalytics::SendRewardedCallEvent(GameAnalytics::RewardedCallSource::garage);
}

void UnlockCarButton::Unlock() {
    const CarData* car = _garageManager->SelectedCar().get();
    if (!car)
        return;
    _garageManager->SaveCurrentCar();
    std::vector<int>& unlocked = context().PlayerProgress().UnlockedCars;
    // The ID is added at most once. UpdateView has to come after this, because the car buttons
    // read their lock state from this list.
    if (std::ranges::find(unlocked, car->ID) == unlocked.end())
        unlocked.push_back(car->ID);
    _garageManager->UpdateView();
    GameAnalytics::IsOpenCarByReward = true;
    GameAnalytics::SendOpenCarAnalytics(CarOpenActionType::showAD, car);
}

void MainMenuGarageAnalytics::onStart() {
    _initialSelectedCar = _currentSelectedCar = context().PlayerProgress().SelectedCar;
}

void MainMenuGarageAnalytics::onEnable() {
    GarageManager::OnChageCar.add(this, &MainMenuGarageAnalytics::onCarChanged);
    RaceButton::OnClick.add(this, &MainMenuGarageAnalytics::onRace);
    TuningButton::OnClick.add(this, &MainMenuGarageAnalytics::onTuning);
}

void MainMenuGarageAnalytics::onDisable() {
    GarageManager::OnChageCar.remove(this, &MainMenuGarageAnalytics::onCarChanged);
    RaceButton::OnClick.remove(this, &MainMenuGarageAnalytics::onRace);
    TuningButton::OnClick.remove(this, &MainMenuGarageAnalytics::onTuning);
}

void MainMenuGarageAnalytics::onCarChanged(const CarData& car) {
    _currentSelectedCar = car.ID;
}

void MainMenuGarageAnalytics::onRace() {
    // The flag says whether the garage ends on the car it began with: starting at 4 and choosing 9
    // sends false, and going back to 4 sends true again.
    GameAnalytics::SendCloseGarageEvent(_initialSelectedCar == _currentSelectedCar, GarageCloseActionType::SpawnCar);
}

void MainMenuGarageAnalytics::onTuning() {
    GameAnalytics::SendCloseGarageEvent(_initialSelectedCar == _currentSelectedCar,
                                        GarageCloseActionType::OpenCustomization);
}

void ChangeCarAnalyticEvent::onEnable() {
    if (_garageManager)
        _garageManager->OnOpenGarage.add(this, &ChangeCarAnalyticEvent::onOpenGarage);
    GarageManager::OnChageCar.add(this, &ChangeCarAnalyticEvent::onCarChanged);
}

void ChangeCarAnalyticEvent::onDisable() {
    if (_garageManager)
        _garageManager->OnOpenGarage.remove(this, &ChangeCarAnalyticEvent::onOpenGarage);
    GarageManager::OnChageCar.remove(this, &ChangeCarAnalyticEvent::onCarChanged);
}

void ChangeCarAnalyticEvent::onOpenGarage(bool open) {
    // OpenGarage restores the selection, which can raise OnChageCar, before it raises this event,
    // so the reset here comes last. Closing leaves both IDs as they were.
    if (open)
        _initialSelectedCar = _currentSelectedCar = context().PlayerProgress().SelectedCar;
}

void ChangeCarAnalyticEvent::onCarChanged(const CarData& car) {
    _currentSelectedCar = car.ID;
}

} // namespace game
