#include "game/services/game_ad_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "framework/ads/ads_manager.hpp"
#include "game/state/game_context.hpp"

namespace game {

using namespace engine;
using qtx::AdsManager;

int InterstitialTriggerCounter::RecordCallAndGetCount(InterstitialSource source) {
    return ++_sessionData.InterstitialTriggerCallCounts[nameOf(source)];
}

InterstitialTriggerCounter::TriggerConfig InterstitialTriggerCounter::GetTriggerConfig(InterstitialSource source) {
    const auto& rules = GameContext::Instance->PlayerProgress().InterstitialTriggersData.Triggers;
    const auto rule = std::ranges::find(rules, nameOf(source), &InterstitialTriggerEntryData::Source);
    return rule == rules.end() ? TriggerConfig() : TriggerConfig{rule->CooldownEnabled, rule->Frequency};
}

void GameAdManager::Initialize(const InterstitialTimerData& interstitialTimerData) {
    _interstitialTriggerCounter.emplace(GameContext::Instance->SessionData);
    _showTimer = static_cast<float>(interstitialTimerData.FirstTimer);
    _maxTimer = static_cast<float>(interstitialTimerData.NextTimer);
    CanShowAd = false;
    _isFirstRaceStart = true;
    Log::info("[AD MANAGER] Initialization complete");
}

void GameAdManager::TimerTick() {
    if (CanShowAd)
        return;
    if (_showTimer > 0) {
        _showTimer -= Time::unscaledDelta();
    } else {
        _showTimer = _maxTimer;
        CanShowAd = true;
    }
}

void GameAdManager::ShowInterstitial(InterstitialSource interstitialSource) {
    const int count = _interstitialTriggerCounter.value().RecordCallAndGetCount(interstitialSource);
    const auto [followsCooldown, frequency] = InterstitialTriggerCounter::GetTriggerConfig(interstitialSource);
    const bool eligible = followsCooldown ? CanShowAd : frequency >= 1 && count % frequency == 0;
    // An ad already on screen, such as a rewarded one asked for a moment before, leaves no room for another: the
    // request is refused as if none were loaded. Passed on, it would be turned away behind the first, while the
    // trigger report said that an interstitial was shown and its cooldown was spent for one that never appeared.
    const bool ready =
        eligible && AdsManager::IsAdReady(AdKind::Interstitial) && !AdsManager::IsDisplayedInterstitial();
    const bool suppressed = ShouldSuppressInterstitial(interstitialSource, ready);
    const bool shown = ready && !suppressed;

    GameAnalytics::SendInterstitialTriggerEvent(shown, interstitialSource);
    if (shown) {
        AdsManager::ShowInterstitial();
        ConsumeInterstitialCooldown();
    }
}

bool GameAdManager::IsRewardedReady() const {
    return AdsManager::IsAdReady(AdKind::Rewarded);
}

void GameAdManager::ShowRewarded(Delegate<> sucsses, Delegate<> fail) {
    AdsManager::ShowRewardedAd(std::move(sucsses), std::move(fail));
    ConsumeInterstitialCooldown();
}

bool GameAdManager::IsRaceStartSource(InterstitialSource source) {
    using enum InterstitialSource;
    return source == main_to_map || source == pause_map_change || source == result_screen;
}

bool GameAdManager::ShouldSuppressInterstitial(InterstitialSource source, bool canShow) {
    if (!_isFirstRaceStart || !IsRaceStartSource(source))
        return false;
    _isFirstRaceStart = false;
    if (canShow)
        ConsumeInterstitialCooldown();
    return true;
}

} // namespace game
