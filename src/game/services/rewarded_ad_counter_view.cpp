/*
 * Shows how many ads are still needed and counts down to a deadline, blocking the button
 * meanwhile. StartCountdown stores the deadline and starts a routine that rereads the wall clock
 * at each step, so the display follows real time and doesn't add up waits. Each widget is optional
 * and is skipped when unset.
 */
#include "game/services/rewarded_ad_counter_view.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "engine/ui/text/text.hpp"

#include <cmath>

namespace game {

using namespace engine;

namespace {

constexpr float tick = 1; // Real seconds between two readings of the countdown.

} // namespace

void RewardedAdCounterView::onCreate() {
    setBlocked(false);
    setCountdownText("");
}

void RewardedAdCounterView::SetRequierCounterText(const std::string& text) {
    if (_requierCounterText)
        _requierCounterText->setText(text);
}

void RewardedAdCounterView::StartCountdown(Instant deadline) {
    if (_countdownRoutine.isRunning() && deadline == _targetDeadline) {
        setBlocked(true);
        return;
    }
    _targetDeadline = deadline;
    setBlocked(true);
    // The old routine must end first, or two would write to the same text.
    StopCountdownRoutine();
    _countdownRoutine = startRoutine(countDown());
}

void RewardedAdCounterView::StopCountdownRoutine() {
    _countdownRoutine.stop();
    _countdownRoutine = {};
}

void RewardedAdCounterView::ForceStopCountdown() {
    StopCountdownRoutine();
    setBlocked(false);
    setCountdownText("");
}

void RewardedAdCounterView::SetUnlock() {
    ForceStopCountdown();
    SetRequierCounterText("");
}

Routine RewardedAdCounterView::countDown() {
    while (WallClock::now() < _targetDeadline) {
        const double left = std::chrono::duration<double>(_targetDeadline - WallClock::now()).count();
        // Rounded up, so a started second counts whole: with 2.5 s left the readings show 3, 2 and
        // 1, and the fourth finds the deadline past and ends the loop.
        setCountdownText(std::to_string(static_cast<long long>(std::ceil(left))));
        co_await realSeconds(tick);
    }
    setBlocked(false);
    setCountdownText("");
    // Drops the handle, as StopCountdownRoutine does.
    _countdownRoutine = {};
}

void RewardedAdCounterView::setBlocked(bool blocked) {
    if (_buttonBlocker)
        _buttonBlocker->setEnabled(blocked);
}

void RewardedAdCounterView::setCountdownText(const std::string& text) {
    if (_countdownText)
        _countdownText->setText(text);
}

} // namespace game
