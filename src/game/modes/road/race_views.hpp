#pragma once

#include "engine/core/component.hpp"
#include "engine/core/prefab.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class RectTransform;
class Slider;
class Graphic;
class SpriteImage;
} // namespace engine

namespace game {

/// The banners of a race's end. They stand on a canvas of their own, for they show while the HUD's main canvas is off.
class RaceWithBotScenatioPanelsView : public engine::Component {
public:
    engine::Ref<engine::Object> defeat;
    engine::Ref<engine::Object> victory;
};

/// The race's two sliders, the player's and the bots': in the duel the time budgets, full at 1; in the race to a
/// finish the way there, full at the finish.
class RaceWithBotScenarioSlidersView : public engine::Component {
public:
    engine::Ref<engine::Slider> sliderPlayer;
    engine::Ref<engine::Slider> sliderBot;

    void Show() { object().setActive(true); }
    void Hide() { object().setActive(false); }
};

/// A time bonus's mark on the straight road's progress bar.
class TimeBonusView : public engine::Component {
public:
    engine::Ref<engine::Graphic> _image;
    engine::Color _default = engine::Color::white;
    engine::Color _collected = engine::Color::white;
    engine::Ref<engine::RectTransform> RectTransform;
    engine::Vec2 _minPosition{0};
    engine::Vec2 _maxPosition{0};

    void SetCollected(bool isCollected);
    /// 0 at the start, 1 at the finish.
    void SetProgressPosition(float progress);
    void Initialize(engine::Vec2 minPosition, engine::Vec2 maxPosition);
};

/// The way from the start to the finish of a straight run, with the car on it.
class StraightRaceProgressBar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _car; ///< The car's icon.
    engine::Vec2 _carMinPosition{0};
    engine::Vec2 _carMaxPosition{0};
    engine::Ref<engine::SpriteImage> _filler;
    engine::Prefab _timeBonusView;                   ///< Builds a bonus mark, which carries a `TimeBonusView`.
    engine::Ref<engine::Transform> _timeBonusParent; ///< Where the marks go.

    void SetProgress(float progress);
    /// A new mark, not collected, at that point of the bar.
    engine::Ref<TimeBonusView> CreateTimeBonus(float progress);
    void Activate() { object().setActive(true); }
    void Deactivate() { object().setActive(false); }
};

} // namespace game
