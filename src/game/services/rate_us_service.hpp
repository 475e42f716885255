#pragma once

#include "engine/core/component.hpp"
#include "game/state/save/progress_records.hpp"
#include "game/state/session_data.hpp"

namespace game {

class RateUsNativeReviewRequester;
class RateUsView;

/// When the player may be asked for a rating.
class RateUsEligibilityPolicy {
public:
    static constexpr int maxShows = 3;            ///< On one install.
    static constexpr int levelStartsNeeded = 5;   ///< Since the last prompt.
    static constexpr int carUnlocksNeeded = 5;    ///< Likewise; either count will do.
    static constexpr int starsForStoreReview = 4; ///< A rating this good is taken on to the store's review.

    /// May clear the car-unlock count.
    bool CanShowInGame(RateUsProgressData& progressData, const RateUsData& sessionData) const;
    /// The same answer, changing nothing.
    bool Allows(const RateUsProgressData& progressData, const RateUsData& sessionData) const;
    bool CanRequestNativeReview(int selectedStarsCount) const { return selectedStarsCount >= starsForStoreReview; }
};

/// Asks for a star rating at a few moments, at most once a run and three times an install, and hands a good rating on
/// to the store's review.
class RateUsService : public engine::Component {
public:
    engine::Ref<RateUsView> _view;

    /// Before anything else. Both records outlive the service.
    void Initialize(RateUsProgressData& rateUsProgressData, RateUsData& sessionData);

    void ShowInGameRateUs();
    /// Whether a request now would show the prompt; changes nothing.
    bool WouldShowInGame() const {
        return _rateUsProgressData && _eligibilityPolicy.Allows(*_rateUsProgressData, *_sessionData);
    }
    void TriggerLevelStartEvent() { addToCounter(_rateUsProgressData->LevelStartTriggerCount); }
    void TriggerNewCarUnlockedEvent() { addToCounter(_rateUsProgressData->CarUnlockedTriggerCount); }
    void SubmitRating(int selectedStarsCount);
    bool IsCanShowNativeRateUs(int selectedStarsCount) const {
        return _eligibilityPolicy.CanRequestNativeReview(selectedStarsCount);
    }

private:
    void onCreate() override;
    void onDestroy() override;
    void onStarSelected(int count);

    engine::Ref<RateUsNativeReviewRequester> _nativeReviewRequester;
    RateUsProgressData* _rateUsProgressData = nullptr;
    RateUsData* _sessionData = nullptr;
    RateUsEligibilityPolicy _eligibilityPolicy;
};

} // namespace game
