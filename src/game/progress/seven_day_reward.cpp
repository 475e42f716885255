/*
 * Runs a seven-step daily reward that ends in a car, and the window that shows it. The service
 * holds the rules and works on the live save record; the window asks it what may be done and draws
 * the answer, keeping no progress of its own. A press travels from a button through the window's
 * event to the service, which tests the rule again, changes the record, saves it and refreshes the
 * window. Until Initialize has set the progress pointer, claims, skips and popups are refused.
 */
#include "game/progress/seven_day_reward.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text/text.hpp"
#include "game/services/game_ad_manager.hpp"
#include "game/services/game_analytics.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/save/player_progress_service.hpp"

namespace game {
namespace {

using namespace engine;

// The window opens with the pause menu, in the same frame: a tap in its first moments was aimed at a button of the
// pause menu before the player could see the window, and closing the window with it would swallow it unnoticed.
constexpr double closeDeafTime = 0.5; // Real seconds.

PlayerProgress& record() {
    return GameContext::Instance->PlayerProgress();
}

bool carUnlocked(int id) {
    return std::ranges::find(record().UnlockedCars, id) != record().UnlockedCars.end();
}

// Claims are compared by the starts of their days, so the hour does not matter: after a claim at
// 23:59 the next one is open a minute later, at 00:00.
Instant today() {
    return WallClock::now().startOfDay();
}

void show(const Ref<Object>& object, bool shown) {
    if (object)
        object->setActive(shown);
}

} // namespace

// The rules.

void SevenDayRewardService::Initialize(SevenDaysRewardProgressData& progress, SevenDaysRewardSettingsData& settings,
                                       PlayerProgressService& playerProgressService) {
    _playerProgressService = playerProgressService;
    if (!_window) {
        Log::error("[SevenDayRewardService] Window reference is missing.");
        return;
    }
    _progress = &progress;
    _settings = &settings;
    // The window gets its service and builds its cells before ApplyFeatureState refreshes it:
    // without a service Refresh returns at once, and the cells' states have to be built before
    // SetState enters one.
    _window->Initialize(*this);
    _window->OnClaimClicked.add(this, &SevenDayRewardService::Claim);
    _window->OnSkipClicked.add(this, &SevenDayRewardService::SkipDay);
    ApplyFeatureState();
}

int SevenDayRewardService::UnlockedCellsCount() const {
    return _progress ? _progress->UnlockedCellsCount : 0;
}

bool SevenDayRewardService::IsFeatureEnabled() const {
    return _settings && _settings->Enabled && !IsTankUnlocked();
}

bool SevenDayRewardService::IsTankUnlocked() const {
    return carUnlocked(TANK_CAR_ID);
}

bool SevenDayRewardService::IsRewardCompleted() const {
    return UnlockedCellsCount() >= TOTAL_DAYS || IsTankUnlocked();
}

// Equality, not order: with the clock set back behind the last claim's day this is false while
// CanClaimToday is false too, so neither a claim nor a skip is open.
bool SevenDayRewardService::HasClaimedToday() const {
    const std::optional<Instant> last = _progress ? _progress->TryGetLastClaimUtc() : std::nullopt;
    return last && last->startOfDay() == today();
}

bool SevenDayRewardService::CanClaimToday() const {
    if (!isInitialized() || !IsFeatureEnabled() || IsRewardCompleted())
        return false;
    const std::optional<Instant> last = _progress->TryGetLastClaimUtc();
    // A clock set back behind the last claim waits until that day has passed.
    return !last || last->startOfDay() < today();
}

// A skip follows the day's claim and cannot replace it. With no cooldown stored, a skip is open
// right after the claim; otherwise it opens at the very instant of the cooldown's end.
bool SevenDayRewardService::CanSkipDay() const {
    if (!isInitialized() || !IsFeatureEnabled() || IsRewardCompleted() || !HasClaimedToday())
        return false;
    const std::optional<Instant> end = TryGetSkipCooldownEndUtc();
    return !end || WallClock::now() >= *end;
}

std::optional<Instant> SevenDayRewardService::TryGetSkipCooldownEndUtc() const {
    return _progress ? _progress->TryGetSkipCooldownEndUtc() : std::nullopt;
}

void SevenDayRewardService::ShowWindow(const std::string& source) {
    if (isInitialized() && IsFeatureEnabled())
        _window->Show(source);
}

void SevenDayRewardService::HideWindow() {
    if (_window)
        _window->Hide();
}

bool SevenDayRewardService::TryShowAutoPopup(const std::string& source) {
    // Without a window the service never started, and has nothing to show.
    if (!isInitialized() || !IsFeatureEnabled() || !CanClaimToday())
        return false;
    _window->Show(source);
    return true;
}

// The cell is opened and the time stamped before SaveAndRefresh, so that the save holds both and
// the window is drawn from the new state.
void SevenDayRewardService::Claim() {
    if (!CanClaimToday())
        return;
    OpenNextCell();
    _progress->SetLastClaimUtc(WallClock::now());
    SaveAndRefresh();
}

void SevenDayRewardService::SkipDay() {
    if (!CanSkipDay())
        return;
    GameContext::Instance->GameAdManager->ShowRewarded({this, &SevenDayRewardService::onSkipRewarded},
                                                       {this, &SevenDayRewardService::onSkipFailed});
}

// The rule is tested a second time because the ad takes a while, in which the day or the progress
// may have changed.
void SevenDayRewardService::onSkipRewarded() {
    if (!CanSkipDay())
        return;
    OpenNextCell();
    // One reading of the clock serves both times: a skip rewarded at 10:00:00 puts the cooldown's
    // end at 10:02:00.
    const Instant now = WallClock::now();
    _progress->SetLastClaimUtc(now);
    _progress->SetSkipCooldownEndUtc(now + std::chrono::seconds(SKIP_COOLDOWN_SECONDS));
    SaveAndRefresh();
}

void SevenDayRewardService::onSkipFailed() {
    if (_window)
        _window->ShowNoAdWindow();
}

void SevenDayRewardService::OpenNextCell() {
    if (_progress->UnlockedCellsCount >= TOTAL_DAYS)
        return;
    ++_progress->UnlockedCellsCount;
    if (_progress->UnlockedCellsCount < TOTAL_DAYS)
        return;
    GrantTank();
    const CarData* tank = GameContext::Instance->CarsData->findCarData(TANK_CAR_ID);
    GameAnalytics::SendOpenCarEvent(tank ? tank->GetCarNameForAnalytics() : std::to_string(TANK_CAR_ID), "7DaysReward");
}

// Sets the full count itself, so that the count and the car agree without relying on the caller.
// Listeners of OnTankGranted run before the caller has stamped the claim and saved.
void SevenDayRewardService::GrantTank() {
    if (IsTankUnlocked())
        return;
    record().UnlockedCars.push_back(TANK_CAR_ID);
    _progress->UnlockedCellsCount = TOTAL_DAYS;
    HideWindow();
    OnTankGranted.raise();
}

void SevenDayRewardService::SaveAndRefresh() {
    _playerProgressService->Save();
    ApplyFeatureState();
}

// Hide does nothing on a closed window, so no close event is sent for one that was not open. The
// refresh follows in either case, which keeps a closed window up to date too.
void SevenDayRewardService::ApplyFeatureState() {
    if (!_window)
        return;
    if (!IsFeatureEnabled() || IsRewardCompleted())
        _window->Hide();
    _window->Refresh();
}

// The cells and buttons.

void ProgressCell::Initialize(int day) {
    for (const Ref<Object>& state : {_readyForClaim, _claimed, _notReadyForClaim})
        show(state, false);
    if (!_built) {
        using State = qtx::ActionState<ProgressState>;
        // The objects are captured by value, since the callbacks outlive this call. The first
        // callback shows the state's object, the second hides it.
        const auto state = [](ProgressState identifier, Ref<Object> shown) {
            return State(
                identifier, [shown] { show(shown, true); }, [shown] { show(shown, false); });
        };
        _stateMachine = qtx::StateMachine<ProgressState>{state(ProgressState::ReadyForClaim, _readyForClaim),
                                                         state(ProgressState::Claimed, _claimed),
                                                         state(ProgressState::NotReadyForClaim, _notReadyForClaim)};
        _built = true;
    }
    for (const Ref<Text>& text : _daysText)
        if (text)
            text->setText(fmt::format("{} DAY", day));
}

void ProgressCell::SetState(ProgressState state) {
    _stateMachine.Enter(state);
}

void ClaimButton::onCreate() {
    if (_button)
        _button->clicked.add(this, &ClaimButton::onClick);
}

void ClaimButton::onClick() {
    GameAnalytics::SendSevenDayRewardEvent("claim");
    OnClaimClicked.raise();
}

void ClaimButton::SetVisible(bool visible) {
    object().setActive(visible);
}

void SkipDayButton::onCreate() {
    if (_button)
        _button->clicked.add(this, &SkipDayButton::onClick);
}

void SkipDayButton::onClick() {
    GameAnalytics::SendSevenDayRewardEvent("skip_day");
    OnSkipClicked.raise();
}

void SkipDayButton::SetVisible(bool visible) {
    object().setActive(visible);
}

void TimerButton::SetVisible(bool visible) {
    object().setActive(visible);
    // No countdown gives -1, so the next RefreshCooldown writes its text even if the second is the
    // same as before.
    if (!visible)
        _lastDisplayedSeconds = -1;
}

void TimerButton::RefreshCooldown(Instant end) {
    if (!_cooldownText)
        return;
    // With 119.2 s left this gives 120 and "02:00", with 0.3 s "00:01", and past the end "00:00".
    // The window calls it every frame of the cooldown, so an unchanged second leaves the text
    // alone.
    const double remaining = toSeconds(end - WallClock::now());
    const int seconds = std::max(0, static_cast<int>(std::ceil(remaining)));
    if (seconds == _lastDisplayedSeconds)
        return;
    _lastDisplayedSeconds = seconds;
    _cooldownText->setText(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
}

// The window.

void SevenDayRewardWindow::Initialize(SevenDayRewardService& service) {
    _service = service;
    if (_claimButton)
        _claimButton->OnClaimClicked.add(this, [this] { OnClaimClicked.raise(); });
    if (_skipDayButton)
        _skipDayButton->OnSkipClicked.add(this, [this] { OnSkipClicked.raise(); });
    for (const Ref<Button>& closer : {_closeButton, _fadeButton})
        if (closer)
            closer->clicked.add(this, [this] {
                if (Time::unscaled() - _shownAt >= closeDeafTime)
                    Hide();
            });
    if (_noAdCloseButton)
        _noAdCloseButton->clicked.add(this, &SevenDayRewardWindow::CloseNoAdWindow);
    for (std::size_t i = 0; i < _cells.size(); ++i)
        if (_cells[i])
            _cells[i]->Initialize(static_cast<int>(i) + 1);
}

bool SevenDayRewardWindow::IsOpen() const {
    return _root && _root->isActive();
}

// A second call while the window is open neither restarts the deaf time nor sends another open
// event. An opening refreshes because the day may have turned since the last one.
void SevenDayRewardWindow::Show(const std::string& source) {
    if (IsOpen() || !_root)
        return;
    _root->setActive(true);
    _shownAt = Time::unscaled();
    Refresh();
    GameAnalytics::SendOpenSevenDayRewardPopupEvent(source);
}

void SevenDayRewardWindow::Hide() {
    if (!IsOpen())
        return;
    _root->setActive(false);
    GameAnalytics::SendCloseSevenDayRewardPopupEvent();
}

void SevenDayRewardWindow::Refresh() {
    if (!_service)
        return;
    RefreshCells();
    RefreshMask();
    RefreshButtons();
}

// With 3 cells open and a claim waiting, cells 0 to 2 are claimed, cell 3 is ready and 4 to 6 are
// not. Without a claim waiting, cell 3 is not ready either.
void SevenDayRewardWindow::RefreshCells() {
    using State = ProgressCell::ProgressState;
    const int opened = _service->UnlockedCellsCount();
    const bool claimable = _service->CanClaimToday();
    for (int i = 0; i < std::ssize(_cells); ++i) {
        if (!_cells[i])
            continue;
        const State state = i < opened                 ? State::Claimed
                            : i == opened && claimable ? State::ReadyForClaim
                                                       : State::NotReadyForClaim;
        _cells[i]->SetState(state);
    }
}

void SevenDayRewardWindow::RefreshMask() {
    // An empty list must leave here: clamp would otherwise get an upper bound of -1, below its
    // lower one, which is undefined.
    if (!_maskRect || _maskWidths.empty())
        return;
    // A waiting claim counts as one step ahead: 3 open cells and a claim give index 4, and after
    // that claim 4 open cells and no claim give 4 again. A shorter list uses its last width.
    const int step = _service->UnlockedCellsCount() + (_service->CanClaimToday() ? 1 : 0);
    const int index = std::clamp(step, 0, static_cast<int>(_maskWidths.size()) - 1);
    _maskRect->setSize(0, _maskWidths[index]);
}

void SevenDayRewardWindow::RefreshButtons() {
    const auto showOnly = [this](bool claim, bool skip, bool timer) {
        if (_claimButton)
            _claimButton->SetVisible(claim);
        if (_skipDayButton)
            _skipDayButton->SetVisible(skip);
        if (_timerButton)
            _timerButton->SetVisible(timer);
    };
    if (_service->IsRewardCompleted())
        return showOnly(false, false, false);
    if (_service->CanClaimToday())
        return showOnly(true, false, false);
    if (_service->CanSkipDay())
        return showOnly(false, true, false);
    showOnly(false, false, true);
    if (const std::optional<Instant> end = _service->TryGetSkipCooldownEndUtc(); end && _timerButton)
        _timerButton->RefreshCooldown(*end);
}

// Moves the countdown while the cooldown runs. Once the end is reached, a full Refresh lets
// RefreshButtons put the skip button in the timer's place.
void SevenDayRewardWindow::onUpdate() {
    if (!_service || !IsOpen() || _service->CanClaimToday() || _service->IsRewardCompleted())
        return;
    const std::optional<Instant> end = _service->TryGetSkipCooldownEndUtc();
    if (!end)
        return;
    if (WallClock::now() >= *end)
        Refresh();
    else if (_timerButton)
        _timerButton->RefreshCooldown(*end);
}

void SevenDayRewardWindow::ShowNoAdWindow() {
    show(_noAdWindow, true);
    GameAnalytics::SendOpenErrorPopupEvent();
}

void SevenDayRewardWindow::CloseNoAdWindow() {
    show(_noAdWindow, false);
    GameAnalytics::SendCloseErrorPopupEvent();
}

void TankGarageDisabler::onCreate() {
    const PlayerProgress& progress = record();
    if (!progress.SevenDaysRewardSettingsData.Enabled && !carUnlocked(SevenDayRewardService::TANK_CAR_ID))
        object().setActive(false);
}

} // namespace game
