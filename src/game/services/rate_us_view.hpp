#pragma once

#include "engine/animation/tween.hpp"
#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Graphic;
class RectTransform;
class Toggle;
} // namespace engine

namespace game {

class RateUsViewAnimations;

/// One star of the rating window.
class RateUsStar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _self;
    engine::Ref<engine::Toggle> _toggle;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Graphic> _selected;
    engine::Vec2 _showPosition{0, -100}; ///< Where it flies in from, from its resting place.

    engine::Toggle& Toggle() const { return *_toggle; }
    void PlayAnimation(float delay);
    void PlaySelectedAnimation();

private:
    void onCreate() override;

    engine::Vec2 _initialPosition{0};
    engine::Color _selectedColor = engine::Color::white; ///< The selected image's own, read at creation.
    char _showAnimationId = 0;                           ///< Only its address is used, to name the tweens.
    char _selectedAnimationId = 0;
};

/// How the rating window comes in: it fades up and its stars follow one another.
class RateUsViewAnimations : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    std::vector<engine::Ref<RateUsStar>> _stars;
    float _starsStartAnimation = 0.3f; ///< Seconds before the first star.
    float _delayStarAnimation = 0.2f;  ///< Seconds between stars.

    void PlayShowAnimation();
    bool IsFadingIn() const { return _fade.isActive(); }

private:
    engine::Tween _fade;
};

/// The rating window.
class RateUsView : public engine::Component {
public:
    engine::Event<int> OnOkButtonPressed;
    engine::Event<int> OnStarSelected;

    engine::Ref<engine::Object> _root;
    engine::Ref<RateUsViewAnimations> _animations;
    std::vector<engine::Ref<RateUsStar>> _stars; ///< First star first.
    engine::Ref<engine::Button> _okButton, _closeButton, _fadeButton;

    int selectedStarsCount() const { return _selectedStarsCount; }
    void Show();
    void Hide();
    void ApplySelection(int count);

private:
    void onCreate() override;
    void onEnable() override { SetDefaultState(); }
    void SetDefaultState();
    void OkButton_Pressed();
    void CloseButton_Pressed() { Hide(); }

    int _selectedStarsCount = 0;
};

/// Runs the store's review flow, or opens the store's page when that fails.
class RateUsNativeReviewRequester : public engine::Component {
public:
    void RequestReview();
};

/// The store's review overlay: both steps end with an error code, 0 for none.
class StoreReview {
public:
    virtual ~StoreReview() = default;
    virtual int requestReviewFlow() = 0;
    virtual int launchReviewFlow() = 0;

    /// This device's; one with no store answers both with an error.
    static StoreReview& current();
    static void setCurrent(StoreReview* review);
};

/// Asks for a rating, as the game's rules allow.
class OpenRateUsButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;

private:
    void onCreate() override;
};

/// Opens the game's page in the store.
class OpenGooglePlayLinkButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;

private:
    void onCreate() override;
};

/// Holds nothing; the other device's window needs it.
class RateUsIOSHelper : public engine::Component {};

} // namespace game
