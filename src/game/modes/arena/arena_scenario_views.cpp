/*
 * Shows the destroyed count of an arena level and its win banner. The bar redraws whenever the
 * shared progress changes its count; the banner plays once for each `Show`.
 */
#include "game/modes/arena/arena_scenario_views.hpp"

#include "engine/animation/tween.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "engine/ui/tweens.hpp"

#include <fmt/format.h>

using namespace engine;

void ArenaScenarioProgressBar::Initialize(
    std::shared_ptr<game::ArenaPlayerProgressProvider::ArenaPlayerProgress> progress) {
    Show();
    // Lets go of the earlier progress first, so that a second call does not leave the bar
    // listening to two.
    if (_arenaPlayerProgress)
        _arenaPlayerProgress->CurrentDestroyedCars.OnChanged.removeAll(this);
    _arenaPlayerProgress = std::move(progress);
    _arenaPlayerProgress->CurrentDestroyedCars.OnChanged.add(this, [this](int, int) { UpdateText(); });
    // The event comes only with a change, so the starting count is drawn by hand.
    UpdateText();
}

void ArenaScenarioProgressBar::UpdateText() {
    if (!_arenaPlayerProgress)
        return;
    const int destroyed = _arenaPlayerProgress->CurrentDestroyedCars.Value();
    const int target = _arenaPlayerProgress->DestroyCarTarget;
    if (_filler) {
        // 3 of 4 fills 0.75 and 5 of 4 stops at 1; a target of 0 gives a full bar instead of a
        // division by zero.
        const float share = target > 0 ? std::min(static_cast<float>(destroyed) / target, 1.f) : 1.f;
        tweenFill(*_filler, share, 0.5f).ease(Ease::OutCubic);
    }
    if (_text)
        _text->setText(fmt::format("{} / {}", destroyed, target));
}

void ArenaScenarioProgressBar::onDestroy() {
    if (_arenaPlayerProgress)
        _arenaPlayerProgress->CurrentDestroyedCars.OnChanged.removeAll(this);
}

namespace game {

void ArenaScenarioWinView::Show() {
    // Shrunk to nothing before it is switched on, so the banner stays unseen during the wait.
    transform().setLocalScale(Vec3(0));
    object().setActive(true);
    startRoutine([this]() -> Routine {
        co_await seconds(1);
        Tween::scale(transform(), {1.5f, 1, 1}, 0.5f).onComplete([this] { Tween::scale(transform(), Vec3(1), 0.5f); });
    });
}

} // namespace game
