/*
 * Puts the arena match on screen and passes the player's choices on to `ArenaController`. Choosing
 * a mode sets it and starts the match; the controller's events then drive the countdown, the
 * colours of the bot buttons and the result panel, which reads its figures from the damage
 * calculator and the saved records. Health bars follow the health event of their own controller.
 * The timer at the end is separate from the match: it measures from a stored start on the wall
 * clock rather than adding up frames.
 */
#include "game/modes/arena/arena_views.hpp"

#include "engine/core/time.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/dropdown.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/localization/localization_manager.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/menus/loading_screen.hpp"
#include "game/modes/arena/arena_controller.hpp"
#include "game/modes/arena/damage_calculator.hpp"
#include "game/state/game_context.hpp"
#include "game/state/save/player_progress.hpp"
#include "game/state/scene_loader_service.hpp"

#include <fmt/format.h>

#include <charconv>

namespace game {

using namespace engine;
using qtx::LocalizationManager;

namespace {

// Lets a panel leave out any label: an empty reference is skipped.
void show(const Ref<Text>& text, const std::string& words) {
    if (text)
        text->setText(words);
}

} // namespace

void PlayerPanelCarButton::onEnable() {
    ArenaController::OnChangeBotToSpawnStatic.add(this, &PlayerPanelCarButton::UpfateUI);
}

void PlayerPanelCarButton::onDisable() {
    ArenaController::OnChangeBotToSpawnStatic.remove(this, &PlayerPanelCarButton::UpfateUI);
}

void PlayerPanelCarButton::UpfateUI(const std::vector<CarType>& types) {
    // Green if this button's type is in the list, white if not. An empty list therefore turns
    // every updated button white.
    if (_image)
        _image->setColor(std::ranges::find(types, _carType) != types.end() ? Color(0, 1, 0, 1) : Color(1, 1, 1, 1));
}

void ArenaControllerView::onEnable() {
    ArenaController::OnMatchEnd.add(this, &ArenaControllerView::matchEnd);
    ArenaController::OnCountdownStart.add(this, &ArenaControllerView::countdownStart);
    const std::pair<const Ref<Button>*, MatchMode> buttons[] = {{&_deathMatch, MatchMode::DeathMatch},
                                                                {&_endlessMatch, MatchMode::Endless},
                                                                {&_timeMatch, MatchMode::TimeMatch}};
    for (const auto& [button, mode] : buttons)
        if (*button)
            (*button)->clicked.add(this, [this, mode] { chooseMode(mode); });
    if (_arena)
        _arena->OnChangeBotToSpawn.add(this, &ArenaControllerView::botTypesChanged);
}

void ArenaControllerView::onDisable() {
    ArenaController::OnMatchEnd.remove(this, &ArenaControllerView::matchEnd);
    ArenaController::OnCountdownStart.remove(this, &ArenaControllerView::countdownStart);
    for (const Ref<Button>* button : {&_deathMatch, &_endlessMatch, &_timeMatch})
        if (*button)
            (*button)->clicked.removeAll(this);
    if (_arena)
        _arena->OnChangeBotToSpawn.remove(this, &ArenaControllerView::botTypesChanged);
}

void ArenaControllerView::chooseMode(MatchMode mode) {
    if (_arena) {
        // The mode is set first, so that the match starts in the one just chosen.
        _arena->SetMatchMode(mode);
        _arena->StartMatch();
    }
    if (_startPanel)
        _startPanel->setActive(false);
}

void ArenaControllerView::countdownStart(bool starting, float seconds) {
    // A call with `starting` false is ignored; it does not stop a countdown already running.
    if (!starting)
        return;
    _coutdown = _maxCount = seconds;
    _startCountdown = true;
    if (_countdownPanel)
        _countdownPanel->setActive(true);
}

void ArenaControllerView::onUpdate() {
    if (!_startCountdown)
        return;
    // At exactly 1 the last second has begun: it shows "GO" rather than closing the panel.
    if (_coutdown > 1) {
        // Rounds to the nearest whole second. From 3, the text is "3" down to about 2.5, "2" down
        // to about 1.5, then "1" until the last second begins.
        show(_countdownText, fmt::format("{:.0f}", _coutdown));
    } else if (_coutdown > 0) {
        show(_countdownText, "GO");
    } else {
        if (_countdownPanel)
            _countdownPanel->setActive(false);
        _startCountdown = false;
        return;
    }
    // Taken off after drawing, so that the first frame shows the full count.
    _coutdown -= Time::delta();
}

void ArenaControllerView::botTypesChanged(const std::vector<CarType>& types) {
    for (const Ref<PlayerPanelCarButton>& button : _playerPanelCarButton)
        if (button)
            button->UpfateUI(types);
}

void ArenaControllerView::matchEnd(MatchMode, bool) {
    // The mode passed in is not needed, as the panel asks its own controller for it.
    if (_winPanel)
        _winPanel->Show();
}

void ArenaWinPanelView::onCreate() {
    // Added once at creation, so showing the panel again does not add a second listener.
    if (_continueButton)
        _continueButton->clicked.add(this, &ArenaWinPanelView::Continue);
}

void ArenaWinPanelView::Show() {
    object().setActive(true);
    const MatchMode mode = _arenaController ? _arenaController->matchMode() : MatchMode::DeathMatch;
    const ArenaRecord& best = GameContext::Instance->PlayerProgress().ArenaRecord;
    const bool timeMatch = mode == MatchMode::TimeMatch;
    const int destroyed = _damageCalculator ? _damageCalculator->BotsDestroyed() : 0;
    const float damage = _damageCalculator ? _damageCalculator->DamageDone() : 0;
    // `at` throws for a mode that `_matchNameKey` lacks, so a new mode needs an entry there.
    show(_arenaMode, LocalizationManager::GetString(_matchNameKey.at(mode)));
    show(_destroyedText, LocalizationManager::GetString("ArenaMenu/Destroyed") + ":");
    show(_destroyedCurrent, std::to_string(destroyed));
    show(_destroyedMaxText, LocalizationManager::GetString("Arena/WinPanel/MaxDestroyed"));
    // Only the time match has bests of its own here; an endless match is set beside those of the
    // death match, and the damage below follows the same rule.
    show(_destroyedMax, std::to_string(timeMatch ? best.MaxDestroyedInTimeMatch : best.MaxDestroyedInDeathMatch));
    show(_damageCurrentText, LocalizationManager::GetString("Arena/WinPanel/DamageDone") + ":");
    show(_damageCurrent, fmt::format("{:.1f}", damage));
    show(_damageMaxText, LocalizationManager::GetString("Arena/WinPanel/MaxDamage"));
    show(_damageMax, fmt::format("{:.1f}", timeMatch ? best.MaxDamageInTimeMatch : best.MaxDamageInDeathMatch));
    show(_destroyedInTotalText, LocalizationManager::GetString("Arena/WinPanel/TotalDestroyed"));
    show(_destroyedInTotal, std::to_string(best.MaxDestroyedInGeneral));
}

void ArenaWinPanelView::Hide() {
    object().setActive(false);
}

void ArenaWinPanelView::Continue() {
    // The loading screen goes up before the load is asked for, so that it covers the change of
    // scene.
    LoadingScreen::ShowLoadScreen(true);
    GameContext::Instance->SceneLoaderService->LoadSceneAsync("MainMenu");
}

void PlayerArenaPanelView::onEnable() {
    if (_dropdown)
        _dropdown->changed.add(this, &PlayerArenaPanelView::SetBotCount);
}

void PlayerArenaPanelView::SetBotCount(int index) {
    if (!_dropdown || !_arena || index < 0 || index >= std::ssize(_dropdown->options()))
        return;
    const std::string& option = _dropdown->options()[static_cast<std::size_t>(index)];
    int count = 0;
    // Reads the leading digits: "12" and "12 bots" both give 12. Text without a leading number, or
    // a number too large for an `int`, leaves the bot count as it was.
    if (std::from_chars(option.data(), option.data() + option.size(), count).ec == std::errc())
        _arena->SetInitialBotCount(count);
}

void PlayerArenaPanelView::SetDeathMatchMode() {
    if (_arena)
        _arena->SetMatchMode(MatchMode::DeathMatch);
}

void PlayerArenaPanelView::SetEndlessMode() {
    if (_arena)
        _arena->SetMatchMode(MatchMode::Endless);
}

void PlayerArenaPanelView::SetTimeMode() {
    if (_arena)
        _arena->SetMatchMode(MatchMode::TimeMatch);
}

// Starts with whatever mode and bot count were set before, and closes the panel even when no arena
// is connected.
void PlayerArenaPanelView::StartMatch() {
    if (_arena)
        _arena->StartMatch();
    if (_root)
        _root->setActive(false);
}

void HealthBar::onEnable() {
    if (!_healthController)
        return;
    // Drawn once before listening, so the bar is right even if the health does not change for a
    // long time.
    UpdateView(_healthController->CurrentHealth(), _healthController->MaxHealth());
    _healthController->OnHealthChanged.add(this, &HealthBar::UpdateView);
}

void HealthBar::onDisable() {
    if (_healthController)
        _healthController->OnHealthChanged.remove(this, &HealthBar::UpdateView);
}

// Ignores the values passed in and asks the controller for the share. No null test is needed,
// since both ways in, `onEnable` and the health event, depend on a controller.
void HealthBar::UpdateView(float, float) {
    const float share = _healthController->HealthPercentage();
    if (_slider)
        _slider->setValue(share);
    if (_image && _healthColorSO)
        _image->setColor(_healthColorSO->GetColor(share));
}

void HealthBarRotator::onLateUpdate() {
    // Level whatever the car does, and turned the way the camera looks, so that it reads from any side of the car.
    const Camera* camera = Camera::main();
    const Transform* facing = camera ? &camera->transform() : _car.get();
    // Only the heading is kept: a camera at pitch 30 and heading 90 gives the bar pitch 0, heading
    // 90 and roll 0. With neither camera nor car the rotation stays as it was.
    if (facing)
        transform().setRotation(fromEuler(0, facing->euler().y, 0));
}

void ArenaWeatherSetter::onStart() {
    startRoutine(setHeaviest());
}

Routine ArenaWeatherSetter::setHeaviest() {
    // Waits out the frame, so that a value set on the slider during start-up does not replace this
    // one.
    co_await endOfFrame();
    if (_weatherSlider)
        _weatherSlider->setValue(_weatherSlider->maxValue() + 1);
}

void ArenaWeatherSetter::onDestroy() {
    // Leaves the slider at its minimum, not at the value it had before the arena.
    if (_weatherSlider)
        _weatherSlider->setValue(_weatherSlider->minValue());
}

namespace arena {

void Timer::onCreate() {
    // Worked out before the early return, because `CheckTimer` needs the span whether or not the
    // start is saved. The defaults give one minute.
    _differenceFromLastTime =
        std::chrono::hours(_diffHours) + std::chrono::minutes(_diffMinutes) + std::chrono::seconds(_diffSec);
    if (!_saveToPP)
        return;
    const std::string stored = Preferences::getString(PP_KEY);
    if (stored.empty())
        return;
    // Text that cannot be read as a time is treated like no stored start: the timer stays stopped
    // until `StartTimer`.
    if (const std::optional<Instant> start = Instant::parse(stored)) {
        startDateFromLastTime = *start;
        // Resumes only if time is left. A span that ran out while the game was closed leaves the
        // timer stopped, and `onUpdate` raises nothing for it.
        _startTimerLastTime = !IsTimeUp();
    }
}

Duration Timer::CheckTimer() {
    currentDate = WallClock::now();
    // With a span of 60 seconds, a start 45 seconds ago leaves 15 and one 70 seconds ago gives
    // -10. `IsTimeUp` needs a value below zero, so exactly 0 is not yet up.
    return _differenceFromLastTime - (currentDate - startDateFromLastTime);
}

void Timer::onUpdate() {
    if (!_startTimerLastTime)
        return;
    if (IsTimeUp()) {
        // Cleared before the event is raised, so that a listener may call `StartTimer` and find
        // the timer still running afterwards.
        _startTimerLastTime = false;
        OnTimerUp.raise();
    } else {
        _currTime = CheckTimer();
    }
}

void Timer::StartTimer() {
    startDateFromLastTime = WallClock::now();
    // Only the start is stored, not the span, so a changed `_diffHours`, `_diffMinutes` or
    // `_diffSec` also applies to a start saved earlier.
    if (_saveToPP)
        Preferences::setString(PP_KEY, startDateFromLastTime.toIso());
    _startTimerLastTime = true;
    // Raised last, when the start and the running flag are already set for the listeners.
    OnTimerStart.raise();
}

} // namespace arena
} // namespace game
