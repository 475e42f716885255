#pragma once

#include "engine/core/component.hpp"
#include "engine/platform/wall_clock.hpp"
#include "framework/utils/state_machine.hpp"

namespace engine {
class Button;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class PlayerProgressService;
class SevenDayRewardWindow;
struct SevenDaysRewardProgressData;
struct SevenDaysRewardSettingsData;

/// A login reward of seven cells, one for each day in UTC. After the day's claim, further cells open early for a
/// rewarded ad each, two minutes apart. The seventh cell gives car 78, and then the reward is over for good.
class SevenDayRewardService : public engine::Component {
public:
    static constexpr int TANK_CAR_ID = 78;
    static constexpr int TOTAL_DAYS = 7;
    static constexpr int SKIP_COOLDOWN_SECONDS = 120;

    engine::Ref<SevenDayRewardWindow> _window; ///< Set on the context's object.

    /// After car 78 has been added by the seventh cell.
    engine::Event<> OnTankGranted;

    /// Once, at boot. Without a window the reward never shows.
    void Initialize(SevenDaysRewardProgressData& progress, SevenDaysRewardSettingsData& settings,
                    PlayerProgressService& playerProgressService);

    int UnlockedCellsCount() const;
    bool IsFeatureEnabled() const;
    bool IsTankUnlocked() const;
    bool IsRewardCompleted() const;
    bool HasClaimedToday() const;
    bool CanClaimToday() const;
    bool CanSkipDay() const;
    std::optional<engine::Instant> TryGetSkipCooldownEndUtc() const;

    void ShowWindow(const std::string& source);
    void HideWindow();
    /// Opens the window if a claim is waiting today. The pause menu calls it each time it opens.
    bool TryShowAutoPopup(const std::string& source);

    void Claim();
    /// For a rewarded ad.
    void SkipDay();
    void ApplyFeatureState();

private:
    bool isInitialized() const { return _progress != nullptr; }
    void OpenNextCell();
    void GrantTank();
    void SaveAndRefresh();
    void onSkipRewarded();
    void onSkipFailed();

    SevenDaysRewardProgressData* _progress = nullptr;
    SevenDaysRewardSettingsData* _settings = nullptr;
    engine::Ref<PlayerProgressService> _playerProgressService;
};

/// One day's cell: ready to claim, claimed, or not yet.
class ProgressCell : public engine::Component {
public:
    enum class ProgressState { ReadyForClaim, Claimed, NotReadyForClaim };

    engine::Ref<engine::Object> _readyForClaim;
    engine::Ref<engine::Object> _claimed;
    engine::Ref<engine::Object> _notReadyForClaim;
    std::vector<engine::Ref<engine::Text>> _daysText; ///< Each reads "3 DAY".

    void Initialize(int day);
    void SetState(ProgressState state);
    ProgressState state() const { return _stateMachine.CurrentState(); }

private:
    qtx::StateMachine<ProgressState> _stateMachine;
    bool _built = false;
};

class ClaimButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Event<> OnClaimClicked;

    void SetVisible(bool visible);

private:
    void onCreate() override;
    void onClick();
};

class SkipDayButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Event<> OnSkipClicked;

    void SetVisible(bool visible);

private:
    void onCreate() override;
    void onClick();
};

/// Counts down to the next skip.
class TimerButton : public engine::Component {
public:
    engine::Ref<engine::Text> _cooldownText;

    void SetVisible(bool visible);
    /// "02:00", rounded up to the second; never below zero.
    void RefreshCooldown(engine::Instant end);

private:
    int _lastDisplayedSeconds = -1;
};

/// The seven cells, the progress strip under them and the one button that applies today.
class SevenDayRewardWindow : public engine::Component {
public:
    engine::Ref<engine::Object> _root; ///< Open while it is active.
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _fadeButton; ///< The dimmed backdrop.
    std::vector<engine::Ref<ProgressCell>> _cells;
    engine::Ref<engine::RectTransform> _maskRect;
    std::vector<float> _maskWidths; ///< One for each step of progress, 0 to 7.
    engine::Ref<ClaimButton> _claimButton;
    engine::Ref<SkipDayButton> _skipDayButton;
    engine::Ref<TimerButton> _timerButton;
    engine::Ref<engine::Object> _noAdWindow;
    engine::Ref<engine::Button> _noAdCloseButton;

    engine::Event<> OnClaimClicked;
    engine::Event<> OnSkipClicked;

    void Initialize(SevenDayRewardService& service);
    bool IsOpen() const;
    void Show(const std::string& source);
    void Hide();
    void Refresh();
    void ShowNoAdWindow();
    void CloseNoAdWindow();

private:
    void onUpdate() override;

    void RefreshCells();
    void RefreshMask();
    void RefreshButtons();

    engine::Ref<SevenDayRewardService> _service;
    double _shownAt = 0; ///< Real seconds.
};

/// Hides the garage's entry of car 78 while the seven-day reward is switched off and has not given it.
class TankGarageDisabler : public engine::Component {
private:
    void onCreate() override;
};

} // namespace game
