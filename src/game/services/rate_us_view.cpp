/*
 * Runs the rating window, from its stars and buttons to the store's review flow. A tap on a star
 * goes through its toggle to `RateUsView::ApplySelection`, which redraws the row and raises
 * `OnStarSelected`; the OK button hides the window and raises `OnOkButtonPressed` with the count.
 * Whoever listens may then ask `RateUsNativeReviewRequester` for a review, which falls back to the
 * store page if either step fails. The animations use unscaled time, so they also play while the
 * game is paused.
 */
#include "game/services/rate_us_view.hpp"

#include "engine/animation/tween.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/services/ad_service.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/tweens.hpp"
#include "framework/services/const_settings.hpp"
#include "game/services/rate_us_service.hpp"
#include "game/state/game_context.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float windowFade = 0.5f;    // Seconds.
constexpr float starArrival = 0.3f;   // Seconds.
constexpr float selectedPulse = 0.2f; // Seconds each way.
constexpr float selectedScale = 1.1f;
constexpr float returnPause = 0.1f; // Seconds before the app-return ad is skipped.

/// A device without a store has no review overlay.
class NoStoreReview final : public StoreReview {
public:
    // Any code but 0 is a failure to `reviewRoutine`, so on such a device a review request opens
    // the store page instead.
    static constexpr int unavailable = 1;

    int requestReviewFlow() override { return unavailable; }
    int launchReviewFlow() override { return unavailable; }
};

// Returns the pointer itself by reference so that `setCurrent` can replace it. It starts at the
// fallback and is never set to null, which lets `current` dereference it unchecked.
StoreReview*& currentReview() {
    static NoStoreReview local;
    static StoreReview* review = &local;
    return review;
}

void logStep(std::string_view step, int error) {
    Log::info("{} result: {}", step, error == 0 ? "" : std::to_string(error));
    Log::info("{} IsDone: True", step);
    Log::info("{} IsSuccessful: {}", step, error == 0 ? "True" : "False");
}

// Requests the review, then launches it a frame later. An error in either step opens the store
// page and ends the routine, so the launch is never tried after a failed request.
Routine reviewRoutine() {
    StoreReview& review = StoreReview::current();
    const int requestError = review.requestReviewFlow();
    logStep("RequestReviewFlow", requestError);
    if (requestError != 0) {
        Log::error("RequestReviewFlow failed: {}", requestError);
        Device::openUrl(qtx::ConstSettings::GetApplicationMarketURL());
        co_return;
    }
    co_await nextFrame();
    const int launchError = review.launchReviewFlow();
    logStep("launchFlowOperation", launchError);
    if (launchError != 0) {
        Log::error("LaunchReviewFlow failed: {}", launchError);
        Device::openUrl(qtx::ConstSettings::GetApplicationMarketURL());
        co_return;
    }
    // Reached only when both steps returned 0; the fallback to the store page does not skip the
    // ad.
    co_await seconds(returnPause);
    AdService::current().skipNextAppReturnAd();
}

} // namespace

StoreReview& StoreReview::current() {
    return *currentReview();
}

// Null brings back the fallback. The pointer is not owned, so a review set here must live until it
// is replaced.
void StoreReview::setCurrent(StoreReview* review) {
    static NoStoreReview local;
    currentReview() = review ? review : &local;
}

void RateUsStar::onCreate() {
    // The resting place and colour are read once, before an animation moves or clears them; read
    // again halfway through one, they would give the wrong target.
    _initialPosition = _self->anchoredPosition();
    if (_selected)
        _selectedColor = _selected->color();
    // The new toggle state is ignored, because the star's place decides the rating: the third star
    // has index 2 and gives 3. Tapping a star that is already on therefore keeps it on.
    _toggle->changed.add(this, [this](bool) {
        if (auto* view = object().getInParents<RateUsView>(Inactive::Include)) {
            const auto& stars = view->_stars;
            const auto index = std::ranges::find(stars, Ref<RateUsStar>(*this)) - stars.begin();
            view->ApplySelection(static_cast<int>(index) + 1);
        }
    });
}

// The hidden starting state is set at once, not after the delay, so a star stays invisible while
// it waits its turn. Position, scale and opacity then run together.
void RateUsStar::PlayAnimation(float delay) {
    _canvasGroup->setAlpha(0);
    _self->setAnchoredPosition(_initialPosition + _showPosition);
    _self->transform().setLocalScale(Vec3(0));
    Sequence show = Sequence::create()
                        .append(tweenAnchoredPosition(*_self, _initialPosition, starArrival).ease(Ease::OutBack))
                        .join(Tween::scale(_self->transform(), Vec3(1), starArrival).ease(Ease::OutBack))
                        .join(tweenAlpha(*_canvasGroup, 1, starArrival));
    // The selected image comes in with the star, in its own colour: left clear, a star that the window holds as
    // selected would look empty.
    if (_selected) {
        _selected->object().setActive(true);
        _selected->setColor(_selectedColor.withAlpha(0));
        show = show.join(tweenColor(*_selected, _selectedColor, starArrival));
    }
    show.delay(delay).unscaled().target(*this).id(&_showAnimationId);
}

void RateUsStar::PlaySelectedAnimation() {
    // Running animations are finished first, since the arrival and the pulse both drive the scale.
    // The pulse then goes from the settled size 1 to 1.1 and back, 0.4 seconds in all.
    Tween::completeAllWithId(&_showAnimationId, false);
    Tween::completeAllWithId(&_selectedAnimationId, false);
    Tween::scale(transform(), Vec3(selectedScale), selectedPulse)
        .loops(2, LoopType::Yoyo)
        .unscaled()
        .target(*this)
        .id(&_selectedAnimationId);
}

void RateUsViewAnimations::PlayShowAnimation() {
    _canvasGroup->setAlpha(0);
    _fade = tweenAlpha(*_canvasGroup, 1, windowFade).unscaled().target(*this);
    // Each star starts one step after the one before: with a start of 0.2 and a step of 0.1, the
    // third waits 0.4 seconds. An empty slot is skipped but keeps its time.
    for (std::size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i])
            _stars[i]->PlayAnimation(_starsStartAnimation + _delayStarAnimation * static_cast<float>(i));
}

void RateUsView::onCreate() {
    if (_okButton)
        _okButton->clicked.add(this, &RateUsView::OkButton_Pressed);
    if (_closeButton)
        _closeButton->clicked.add(this, &RateUsView::CloseButton_Pressed);
    if (_fadeButton)
        _fadeButton->clicked.add(this, [this] {
            // The backdrop covers the screen below at once, but a tap on it before the window has faded in was meant
            // for that screen: closing the window then would swallow the tap with nothing to show for it.
            if (!_animations || !_animations->IsFadingIn())
                CloseButton_Pressed();
        });
    SetDefaultState();
}

// All stars begin selected, so OK pressed without a tap submits the full rating, 5 for a row of
// five.
void RateUsView::SetDefaultState() {
    _selectedStarsCount = 0;
    for (const Ref<RateUsStar>& star : _stars) {
        star->Toggle().setOnSilently(true);
        ++_selectedStarsCount;
    }
}

void RateUsView::Show() {
    _root->setActive(true);
    if (_animations)
        _animations->PlayShowAnimation();
}

void RateUsView::Hide() {
    _root->setActive(false);
}

void RateUsView::ApplySelection(int count) {
    _selectedStarsCount = count;
    for (int k = 0; k < std::ssize(_stars); ++k) {
        // The silent setter matters: each star's `changed` handler calls this method, so a setter
        // that raised it would come back in here.
        _stars[k]->Toggle().setOnSilently(k < count);
        if (k < count)
            _stars[k]->PlaySelectedAnimation();
    }
    // Raised last, when the row is already consistent, because a listener may hide the window, as
    // the rate-us service does for a high rating.
    OnStarSelected.raise(count);
}

void RateUsView::OkButton_Pressed() {
    // Taken before hiding, so that nothing set off by the closing window can alter the rating that
    // is reported.
    const int count = _selectedStarsCount;
    Hide();
    OnOkButtonPressed.raise(count);
}

void RateUsNativeReviewRequester::RequestReview() {
    startRoutine(reviewRoutine());
}

void OpenRateUsButton::onCreate() {
    _button->clicked.add(this, [] {
        // The prompt's usual limits apply to this button too, so a press may show nothing.
        if (GameContext::Instance && GameContext::Instance->RateUsService)
            GameContext::Instance->RateUsService->ShowInGameRateUs();
    });
}

void OpenGooglePlayLinkButton::onCreate() {
    // Goes straight to the store page, without marking a rating as submitted.
    _button->clicked.add(this, [] { Device::openUrl(qtx::ConstSettings::GetApplicationMarketURL()); });
}

} // namespace game
