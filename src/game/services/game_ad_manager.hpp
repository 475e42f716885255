#pragma once

#include "engine/core/component.hpp"
#include "game/services/game_analytics.hpp"

namespace game {

struct InterstitialTimerData;
struct SessionData;

/// Counts each source's requests for an interstitial, and finds the source's rule in the save record.
class InterstitialTriggerCounter {
public:
    struct TriggerConfig {
        bool CooldownEnabled = true; ///< The source waits for the cooldown.
        int Frequency = 0;           ///< If not, it shows at every so many requests; below 1, never.
    };

    explicit InterstitialTriggerCounter(SessionData& sessionData) : _sessionData(sessionData) {}

    int RecordCallAndGetCount(InterstitialSource source);
    /// The first rule with the source's exact name; without one, the default.
    static TriggerConfig GetTriggerConfig(InterstitialSource source);

private:
    SessionData& _sessionData;
};

/// Decides when an interstitial may interrupt play. Its cooldown runs in real time, also while the game is paused.
class GameAdManager : public engine::Component {
public:
    bool CanShowAd = false; ///< The cooldown has run out.

    /// Starts the first cooldown. Before any request.
    void Initialize(const InterstitialTimerData& interstitialTimerData);

    /// Shows one if the source's rule allows it, one is loaded and no other fullscreen ad is on screen, and reports
    /// which it was.
    void ShowInterstitial(InterstitialSource interstitialSource);

    bool IsRewardedReady() const;
    /// Exactly one of the two is called, in a later frame. The request spends the cooldown as an interstitial does.
    void ShowRewarded(engine::Delegate<> sucsses, engine::Delegate<> fail);

    static bool IsRaceStartSource(InterstitialSource source);
    /// True once: the run's first race starts without an ad. If one could have shown, the cooldown is spent.
    bool ShouldSuppressInterstitial(InterstitialSource source, bool canShow);
    /// A countdown that is under way stays where it is.
    void ConsumeInterstitialCooldown() { CanShowAd = false; }

private:
    void onUpdate() override { TimerTick(); }
    void TimerTick();

    float _showTimer = 0; ///< Seconds of cooldown left.
    float _maxTimer = 0;  ///< Seconds of each cooldown after the first.
    std::optional<InterstitialTriggerCounter> _interstitialTriggerCounter;
    bool _isFirstRaceStart = true;
};

} // namespace game
