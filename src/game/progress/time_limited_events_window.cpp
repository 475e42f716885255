/*
 * Lists the time-limited events and starts the one the player picks. RefreshEventView builds the
 * rows; a row's button leads to the start screen, which offers the event's car and, where the car
 * needs it, a rewarded ad first. The car chosen there returns through OnCarSelected to the window,
 * which launches the scenario. Rows and pending choices hold plain pointers into the event table
 * of the save record, so its entries must stay in place while they are in use. Two small
 * components add a skip button for development and hide their object when events are off.
 */
#include "game/progress/time_limited_events_window.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/device.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "game/menus/main_menu_buttons.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/progress/reward_unlock_service.hpp"
#include "game/services/game_ad_manager.hpp"
#include "game/services/game_analytics.hpp"
#include "game/services/levels_analytics.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"

namespace game {
namespace {

using namespace engine;

// Rows show whole seconds, so one refresh a second is enough to move the countdown.
constexpr double rowRefreshPeriod = 1; // Real seconds.

GameContext& context() {
    return *GameContext::Instance;
}

PlayerProgress& record() {
    return context().PlayerProgress();
}

TimeLimitedEventsData& events() {
    return record().TimeLimitedEventsData;
}

EventTimingInfo timingOf(const EventData& eventData) {
    return events().GetEventTimingInfo(&eventData, WallClock::now(), events().IsEnabled, record());
}

void show(const Ref<Object>& object, bool shown) {
    if (object)
        object->setActive(shown);
}

} // namespace

// A row.

void TimeLimitedEventViewElement::onCreate() {
    if (_beginButton) {
        _beginButton->setInteractable(true);
        _beginButton->clicked.add(this, &TimeLimitedEventViewElement::onBegin);
    }
}

// Keeps the address of eventData and not a copy, so the event must outlive the row. Zero as the
// next refresh time makes the first onUpdate recompute the timing at once.
void TimeLimitedEventViewElement::Initialize(const EventData& eventData,
                                             std::shared_ptr<const ScenarioData> scenarioData,
                                             const EventTimingInfo& timing) {
    _eventData = &eventData;
    _scenarioData = std::move(scenarioData);
    _nextRefreshTime = 0;
    if (_levelNameText)
        _levelNameText->setText(eventData.EventName);
    if (_levelText && _scenarioData) {
        const int scenes = static_cast<int>(_scenarioData->Scenes().size());
        // Clamped because the stored progress may not fit the scenario: 9 with 5 scenes reads "5/5
        // STAGE".
        const int progress = record().RaceProgressData.GetRaceProgress(eventData.ScenarioName).Progress;
        _levelText->setText(fmt::format("{}/{} STAGE", std::clamp(progress, 0, scenes), scenes));
    }
    ApplyTiming(timing);
}

void TimeLimitedEventViewElement::onUpdate() {
    if (!_eventData || !_scenarioData || _eventData->comingSoon || Time::real() < _nextRefreshTime)
        return;
    _nextRefreshTime = Time::real() + rowRefreshPeriod;
    ApplyTiming(timingOf(*_eventData));
}

std::string TimeLimitedEventViewElement::FormatRemaining(Duration remaining) {
    using namespace std::chrono;
    // The type is written with its full name because the variable already hides it inside its own
    // initializer. A time that has run out is shown as zero.
    const auto seconds = duration_cast<std::chrono::seconds>(std::max(remaining, Duration::zero())).count();
    // 93,784 s is one day and 7,384 s, which reads "1 DAYS 02:03:04"; under a day the day part is
    // left out.
    const auto wholeDays = seconds / 86'400;
    const auto rest = seconds % 86'400;
    const std::string clock = fmt::format("{:02}:{:02}:{:02}", rest / 3600, rest / 60 % 60, rest % 60);
    return wholeDays == 0 ? clock : fmt::format("{} DAYS {}", wholeDays, clock);
}

void TimeLimitedEventViewElement::ApplyTiming(const EventTimingInfo& timing) {
    if (!_eventData)
        return;
    const bool active = timing.IsActive;
    if (_durationText) {
        if (_eventData->comingSoon)
            _durationText->setText("COMING SOON");
        else if (active)
            _durationText->setText("ENDS IN " + FormatRemaining(timing.TimeToEnd));
        else
            _durationText->setText("STARTS IN " + FormatRemaining(timing.TimeToStart));
    }
    if (_eventImage && _scenarioData)
        _eventImage->setSprite(active ? _scenarioData->LevelSprite : _scenarioData->InactiveLevelSprite);
    // The lock and the duration text belong to an inactive event, the go text and the stage count
    // to an active one.
    show(_lock, !active);
    if (_durationText)
        _durationText->object().setActive(!active);
    show(_goText, active);
    if (_levelText)
        _levelText->object().setActive(active);
    // The button follows IsClosed and not IsActive. The flag is kept so that onBegin can refuse a
    // press by the same rule.
    _isClosed = timing.IsClosed;
    if (_beginButton)
        _beginButton->setInteractable(!_isClosed);
}

void TimeLimitedEventViewElement::onBegin() {
    if (!_isClosed && _eventData)
        OnBeginButtonPressed.raise(*_eventData);
}

// The start screen.

Button* CarSelectionOptionView::Button() const {
    return _button.get();
}

void TimeLimetedEventsPrestartScreen::onCreate() {
    if (_closeButton)
        _closeButton->clicked.add(this, &TimeLimetedEventsPrestartScreen::OnCloseClicked);
    if (IsConfigured())
        _eventCarOption->Button()->clicked.add(this, &TimeLimetedEventsPrestartScreen::OnEventCarClicked);
}

void TimeLimetedEventsPrestartScreen::onDestroy() {
    if (_closeButton)
        _closeButton->clicked.remove(this, &TimeLimetedEventsPrestartScreen::OnCloseClicked);
    if (IsConfigured())
        _eventCarOption->Button()->clicked.remove(this, &TimeLimetedEventsPrestartScreen::OnEventCarClicked);
}

std::string TimeLimetedEventsPrestartScreen::analyticsName() const {
    return _currentScenarioData ? _currentScenarioData->LocationAnalyticsName : std::string();
}

void TimeLimetedEventsPrestartScreen::Show(const EventData& eventData,
                                           std::shared_ptr<const ScenarioData> scenarioData) {
    _currentEventData = &eventData;
    _currentScenarioData = std::move(scenarioData);
    if (_header)
        _header->setText(eventData.EventName);
    // An event without a background of its own leaves the sprite of the screen's last showing in
    // place.
    const auto holder = std::ranges::find(_prestartScreenBackgroundsHolders, eventData.EventName,
                                          &PrestartScreenBackgroundsHolder::EventName);
    if (holder != _prestartScreenBackgroundsHolders.end() && _background)
        _background->setSprite(holder->Background);
    SetupOption(eventData.RecomendedCarID);
    object().setActive(true);
    if (_tlePreStartWindowAnalytics)
        _tlePreStartWindowAnalytics->OnPreStartWindowOpened(analyticsName());
}

// The event is forgotten but the scenario kept. A press that still arrives then asks for car -1,
// which FindCar answers with null.
void TimeLimetedEventsPrestartScreen::Hide() {
    object().setActive(false);
    _currentEventData = nullptr;
}

// Ownership is asked first, so a car won by an ad changes from "GET NOW" to "PLAY" when
// SetupOption runs again.
std::string TimeLimetedEventsPrestartScreen::Description(const CarData* car) {
    if (!car)
        return {};
    if (CarUnlockResolver::IsCarUnlocked(*car, record().UnlockedCars))
        return "PLAY";
    if (car->UnlockType == CarUnlockType::RewardedAd)
        return "GET NOW <sprite=0>";
    // A car that only a level unlocks cannot be taken here: say what it waits for, as "PLAY" would promise a start
    // that pressing it never gives.
    if (const std::optional<int> level = context().RewardUnlockService->TryGetCarUnlockLevel(car->ID))
        return levelRequiredText(*level);
    return "PLAY";
}

// Without a root the button's own object stands in for the whole option. A car that is not found
// hides the option and ends the work there, before its fields are read.
void TimeLimetedEventsPrestartScreen::SetupOption(int carId) {
    if (!_eventCarOption)
        return;
    CarSelectionOptionView& option = *_eventCarOption;
    const CarData* car = FindCar(carId);
    if (option._root)
        option._root->setActive(car != nullptr);
    else if (option._button)
        option._button->object().setActive(car != nullptr);
    if (!car)
        return;
    // A car that only a level unlocks is shown locked, with the level it waits for, and is not to be pressed: offered
    // with "PLAY", it would start nothing when pressed, and the event could not be begun in its own car.
    const bool locked =
        !CarUnlockResolver::IsCarUnlocked(*car, record().UnlockedCars) && car->UnlockType == CarUnlockType::LevelUnlock;
    if (option._button)
        option._button->setInteractable(!locked);
    if (option._icon) {
        option._icon->setSprite(car->PreviewSprite);
        option._icon->setGreyed(locked);
    }
    if (option._carDescriptionText)
        option._carDescriptionText->setText(Description(car));
}

CarData* TimeLimetedEventsPrestartScreen::FindCar(int carId) const {
    return carId < 0 ? nullptr : context().CarsData->findCarData(carId);
}

void TimeLimetedEventsPrestartScreen::OnCloseClicked() {
    if (_tlePreStartWindowAnalytics)
        _tlePreStartWindowAnalytics->OnPreStartWindowClosedBackButton(analyticsName());
    Hide();
}

void TimeLimetedEventsPrestartScreen::OnEventCarClicked() {
    SelectCar(_currentEventData ? _currentEventData->RecomendedCarID : -1);
}

// An owned car is reported at once, one that needs an ad goes through UnlockByReward and is
// reported after the reward, and the rest end in a warning.
void TimeLimetedEventsPrestartScreen::SelectCar(int carId) {
    const CarData* car = FindCar(carId);
    if (!car) {
        Log::warning("[TimeLimetedEventsPrestartScreen] Car '{}' was not found.", carId);
        return;
    }
    if (CarUnlockResolver::IsCarUnlocked(*car, record().UnlockedCars))
        OnCarSelected.raise(carId, CarSelectedType::unlocked);
    else if (car->UnlockType == CarUnlockType::RewardedAd)
        UnlockByReward(carId);
    else
        Log::warning("[TimeLimetedEventsPrestartScreen] Car '{}' cannot be opened from prestart screen.", carId);
}

void TimeLimetedEventsPrestartScreen::UnlockByReward(int carId) {
    if (_isWaitingForReward)
        return;
    const CarData* car = FindCar(carId);
    if (!car || car->UnlockType != CarUnlockType::RewardedAd) {
        Log::warning("[TimeLimetedEventsPrestartScreen] Car '{}' cannot be opened by reward.", carId);
        return;
    }
    GameAdManager& ads = *context().GameAdManager;
    if (!ads.IsRewardedReady()) {
        Log::warning("[TimeLimetedEventsPrestartScreen] Rewarded ad is not ready.");
        return;
    }
    // Set before the ad is asked for: if a callback ran at once, setting the flag afterwards would
    // leave it on for good and block later tries. Both callbacks clear it.
    _isWaitingForReward = true;
    // The callbacks hold a Ref and test it, as the screen may be destroyed while the ad plays.
    const Ref<TimeLimetedEventsPrestartScreen> self = *this;
    ads.ShowRewarded(
        [self, carId] {
            if (!self)
                return;
            self->_isWaitingForReward = false;
            std::vector<int>& unlocked = record().UnlockedCars;
            // The car may have been gained in the meantime: the test keeps its id from standing in
            // the list twice and the event from being sent for it.
            if (carId >= 0 && std::ranges::find(unlocked, carId) == unlocked.end()) {
                unlocked.push_back(carId);
                if (const CarData* won = self->FindCar(carId))
                    GameAnalytics::SendOpenCarEvent(won->name, "showAD");
            }
            // The option is redrawn before the listeners hear of the car, since the window's
            // listener hides this screen and starts the scenario.
            self->SetupOption(carId);
            self->OnCarSelected.raise(carId, CarSelectedType::openedByReward);
        },
        [self] {
            if (!self)
                return;
            self->_isWaitingForReward = false;
            Log::warning("[TimeLimetedEventsPrestartScreen] Rewarded ad failed.");
        });
}

// The window.

void TimeLimitedEventsWindow::onCreate() {
    if (_closeButton)
        _closeButton->clicked.add(this, &TimeLimitedEventsWindow::CloseWindow);
    if (_prestartScreen)
        _prestartScreen->OnCarSelected.add(this, &TimeLimitedEventsWindow::PrestartScreen_OnCarSelected);
}

void TimeLimitedEventsWindow::onDestroy() {
    if (_closeButton)
        _closeButton->clicked.remove(this, &TimeLimitedEventsWindow::CloseWindow);
    if (_prestartScreen)
        _prestartScreen->OnCarSelected.remove(this, &TimeLimitedEventsWindow::PrestartScreen_OnCarSelected);
    ClearRows();
}

// Switches the object on and no more: the rows come from RefreshEventView.
void TimeLimitedEventsWindow::OpenWindow() {
    object().setActive(true);
}

void TimeLimitedEventsWindow::CloseWindow() {
    if (_prestartScreen)
        _prestartScreen->Hide();
    object().setActive(false);
}

// Unsubscribes before destroying, so that a row on its way out cannot call the window any more. A
// row that is already gone leaves an empty Ref and is passed over.
void TimeLimitedEventsWindow::ClearRows() {
    for (const Ref<TimeLimitedEventViewElement>& row : _eventViewElements)
        if (row) {
            row->OnBeginButtonPressed.remove(this, &TimeLimitedEventsWindow::EventViewElement_OnBeginButtonPressed);
            row->object().destroy();
        }
    _eventViewElements.clear();
}

// The first scenario of that name wins. The result shares ownership, so it stays valid for rows
// and runs even if the list changes; a null has been logged here already.
std::shared_ptr<const ScenarioData> TimeLimitedEventsWindow::FindScenario(const EventData& eventData) const {
    const auto found = std::ranges::find_if(
        _scenarios, [&](const auto& scenario) { return scenario && scenario->ScenarioName == eventData.ScenarioName; });
    if (found != _scenarios.end())
        return *found;
    Log::warning("[TimeLimitedEventsWindow] Scenario '{}' was not found.", eventData.ScenarioName);
    return nullptr;
}

// Old rows go first, so a disabled table or one with no current event leaves an empty window. Past
// that test the whole table is listed, not just the current event; an event whose scenario is not
// found is left out.
void TimeLimitedEventsWindow::RefreshEventView() {
    ClearRows();
    TimeLimitedEventsData& table = events();
    if (!table.IsEnabled || !table.GetCurrentEvent(WallClock::now(), table.IsEnabled, record()) || !_prefab)
        return;
    for (const EventData& eventData : table.Events) {
        std::shared_ptr<const ScenarioData> scenario = FindScenario(eventData);
        if (!scenario)
            continue;
        const EventTimingInfo timing = timingOf(eventData);
        Object& created = _prefab.instantiate(_content ? &_content->transform() : nullptr);
        created.setActive(true);
        auto& row = created.require<TimeLimitedEventViewElement>();
        row.Initialize(eventData, std::move(scenario), timing);
        row.OnBeginButtonPressed.add(this, &TimeLimitedEventsWindow::EventViewElement_OnBeginButtonPressed);
        _eventViewElements.emplace_back(row);
    }
}

void TimeLimitedEventsWindow::EventViewElement_OnBeginButtonPressed(const EventData& eventData) {
    std::shared_ptr<const ScenarioData> scenario = FindScenario(eventData);
    if (!scenario)
        return;
    if (_prestartScreen && _prestartScreen->IsConfigured()) {
        // The choice is stored before the screen is shown, because OnCarSelected brings back a car
        // and no event. The window then switches itself off but stays subscribed, as the
        // subscription ends in onDestroy.
        _pendingEventData = &eventData;
        _pendingScenarioData = scenario;
        _prestartScreen->Show(eventData, std::move(scenario));
        object().setActive(false);
        return;
    }
    Log::warning("[TimeLimitedEventsWindow] Prestart screen is not configured. Starting event with the default event "
                 "car.");
    StartEventScenario(std::move(scenario), eventData.RecomendedCarID);
}

void TimeLimitedEventsWindow::PrestartScreen_OnCarSelected(int carId,
                                                           TimeLimetedEventsPrestartScreen::CarSelectedType type) {
    // Without a pending event the selection has nothing to start. The analytics go first, as
    // StartEventScenario clears the pending data.
    if (!_pendingEventData || !_pendingScenarioData)
        return;
    if (_prestartScreen && _prestartScreen->_tlePreStartWindowAnalytics)
        _prestartScreen->_tlePreStartWindowAnalytics->OnPreStartWindowClosedByCarSelection(
            _pendingScenarioData->LocationAnalyticsName, type);
    StartEventScenario(_pendingScenarioData, carId);
}

// The scenario comes by value: one caller passes _pendingScenarioData, and a reference to it would
// be emptied by the reset below while the run still needs it.
void TimeLimitedEventsWindow::StartEventScenario(std::shared_ptr<const ScenarioData> scenario, int carId) {
    if (_prestartScreen)
        _prestartScreen->Hide();
    _pendingEventData = nullptr;
    _pendingScenarioData = nullptr;
    const std::shared_ptr<ScenarioArgs> run =
        ScenarioArgs::Builder().WithScenarioData(scenario).WithPlayerCarId(carId).AsTimeLimitedEvent().Build();
    // The run's car override alone would be read by nothing: the session's car is what the level spawns.
    context().SessionData.CurCar = carId;
    ScenarioUtils::StartScenario(run, false, true);
    // The index counts from 0 and the reported level from 1: index 0 is sent as "1".
    LevelsAnalytics::SendLevelEvent(GameAnalytics::TLE_MODE_NAME, scenario->LocationAnalyticsName,
                                    std::to_string(run->LevelIndex + 1));
}

// Small parts.

void TimeLimitedEventsDebugSkipButton::onCreate() {
    if (!_timeLimitedEventsWindow)
        _timeLimitedEventsWindow = object().get<TimeLimitedEventsWindow>();
}

// The handler is added on enabling and taken off in onDisable, so switching the object off and on
// does not stack up calls.
void TimeLimitedEventsDebugSkipButton::onEnable() {
    const bool shown = Device::info().isDevelopmentBuild || Device::info().isEditor();
    if (!_skipButton)
        return;
    _skipButton->object().setActive(shown);
    if (shown)
        _skipButton->clicked.add(this, &TimeLimitedEventsDebugSkipButton::onClick);
}

void TimeLimitedEventsDebugSkipButton::onDisable() {
    if (_skipButton)
        _skipButton->clicked.remove(this, &TimeLimitedEventsDebugSkipButton::onClick);
}

void TimeLimitedEventsDebugSkipButton::onClick() {
    if (!GameContext::Instance || !_timeLimitedEventsWindow)
        return;
    TimeLimitedEventsData& table = events();
    // A true result is what calls for new rows; on false the list stays as it is.
    if (table.DebugSkipCurrentEvent(WallClock::now(), table.IsEnabled, record()))
        _timeLimitedEventsWindow->RefreshEventView();
}

// Decided once, at creation: if the table is enabled later, this class does not bring the object
// back.
void TLEButtonDisablerFromRemote::onCreate() {
    if (!events().IsEnabled)
        object().setActive(false);
}

} // namespace game
