#pragma once

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/platform/wall_clock.hpp"

namespace engine {
class Graphic;
class Text;
} // namespace engine

namespace game {

/// The unlock button's decoration for a car that takes several ads: how many are still needed, and the wait before the
/// next one, during which it blocks the button.
class RewardedAdCounterView : public engine::Component {
public:
    engine::Ref<engine::Text> _requierCounterText;
    engine::Ref<engine::Text> _countdownText;
    engine::Ref<engine::Graphic> _buttonBlocker;

    void SetRequierCounterText(const std::string& text);
    /// Keeps a countdown that already runs to the same deadline.
    void StartCountdown(engine::Instant deadline);
    /// Leaves the texts and the blocker as they are.
    void StopCountdownRoutine();
    void ForceStopCountdown();
    /// The car is unlocked.
    void SetUnlock();

    bool isCounting() const { return _countdownRoutine.isRunning(); }

private:
    void onCreate() override;
    engine::Routine countDown();
    void setBlocked(bool blocked);
    void setCountdownText(const std::string& text);

    engine::RoutineHandle _countdownRoutine;
    engine::Instant _targetDeadline;
};

} // namespace game
