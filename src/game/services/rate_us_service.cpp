/*
 * Counts towards a rating prompt, shows it when the policy agrees, and records the answer.
 * Triggers raise counts in the saved progress, `ShowInGameRateUs` checks them and starts them
 * afresh, and the view's events lead back to `SubmitRating`. `Initialize` must run first, since
 * the triggers and the submission use its records unchecked.
 */
#include "game/services/rate_us_service.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "game/services/rate_us_view.hpp"

namespace game {

bool RateUsEligibilityPolicy::CanShowInGame(RateUsProgressData& progressData, const RateUsData& sessionData) const {
    if (!Allows(progressData, sessionData))
        return false;
    // With 6 unlocks and 2 level starts, the unlocks drop to 0 and the starts stay at 2. Use
    // `Allows` for a mere question.
    if (progressData.CarUnlockedTriggerCount >= carUnlocksNeeded)
        progressData.CarUnlockedTriggerCount = 0;
    return true;
}

bool RateUsEligibilityPolicy::Allows(const RateUsProgressData& progressData, const RateUsData& sessionData) const {
    // Any one of these blocks the prompt, whatever the trigger counts say.
    if (progressData.IsRateSubmitted || progressData.ShowsCounter >= maxShows || sessionData.SessionShowCounter > 0)
        return false;
    return progressData.CarUnlockedTriggerCount >= carUnlocksNeeded ||
           progressData.LevelStartTriggerCount >= levelStartsNeeded;
}

void RateUsService::Initialize(RateUsProgressData& rateUsProgressData, RateUsData& sessionData) {
    _rateUsProgressData = &rateUsProgressData;
    _sessionData = &sessionData;
    _eligibilityPolicy = {};
    _nativeReviewRequester = object().add<RateUsNativeReviewRequester>();
}

void RateUsService::onCreate() {
    if (!_view)
        return;
    _view->OnOkButtonPressed.add(this, &RateUsService::SubmitRating);
    _view->OnStarSelected.add(this, &RateUsService::onStarSelected);
}

void RateUsService::onDestroy() {
    if (!_view)
        return;
    // Both handlers point at this service, so they must be gone before it is.
    _view->OnOkButtonPressed.remove(this, &RateUsService::SubmitRating);
    _view->OnStarSelected.remove(this, &RateUsService::onStarSelected);
}

void RateUsService::ShowInGameRateUs() {
    if (!_rateUsProgressData || !_eligibilityPolicy.CanShowInGame(*_rateUsProgressData, *_sessionData))
        return;
    addToCounter(_sessionData->SessionShowCounter);
    addToCounter(_rateUsProgressData->ShowsCounter);
    if (_view)
        _view->Show();
    _rateUsProgressData->ClearTriggerProgress();
}

void RateUsService::onStarSelected(int count) {
    // Four stars or more are submitted at once and close the window; three or fewer wait for the
    // OK button, so the player can still change them.
    if (!IsCanShowNativeRateUs(count))
        return;
    SubmitRating(count);
    if (_view)
        _view->Hide();
}

void RateUsService::SubmitRating(int selectedStarsCount) {
    engine::Log::info("[RateUsService] SubmitRating: {}", selectedStarsCount);
    // Set for low ratings as well: any submitted rating ends the prompts.
    _rateUsProgressData->IsRateSubmitted = true;
    if (IsCanShowNativeRateUs(selectedStarsCount) && _nativeReviewRequester)
        _nativeReviewRequester->RequestReview();
}

} // namespace game
