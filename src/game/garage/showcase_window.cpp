#include "game/garage/showcase_window.hpp"

#include "engine/core/object.hpp"
#include "game/garage/showcase_stats.hpp"
#include "game/hud/features/slow_motion_turn.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/sound/bus.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/time_manager.hpp"

namespace game {

using namespace engine;

namespace {

SessionData& session() {
    return GameContext::Instance->SessionData;
}

} // namespace

bool ShowcaseWindow::IsOpen() const {
    return _showcasePanel && _showcasePanel->isActive();
}

void ShowcaseWindow::onEnable() {
    gameplayManager::OnHideCarSelection.add(this, &ShowcaseWindow::onCarChosen);
}

void ShowcaseWindow::onDisable() {
    gameplayManager::OnHideCarSelection.remove(this, &ShowcaseWindow::onCarChosen);
}

void ShowcaseWindow::Open() {
    if (IsOpen() || !_showcasePanel)
        return;
    if (slowMotionTurn::instance && slowMotionTurn::instance->on)
        slowMotionTurn::instance->toggleSlowmotion();
    _drivenCar = session().CurCar;
    TimeManager::SetTimeScale(0);
    Bus::setSceneMuted(true);
    if (GameplayUiHolder::Instance)
        GameplayUiHolder::Instance->Hide();
    _showcasePanel->setActive(true);
    // The first opening selects the session's car as the showcase is made; later ones show it again, which also
    // resumes a running ad countdown from its stored deadline.
    if (showcaseStats::instance)
        showcaseStats::instance->selectCar(_drivenCar);
    MarkShownCar();
}

void ShowcaseWindow::Close() {
    if (!IsOpen())
        return;
    hidePanel();
    // Looking at a car makes it the session's car, even a locked one; the car driven stays the session's.
    session().CurCar = _drivenCar;
    TimeManager::SetTimeScale(1);
    Bus::setSceneMuted(false);
    if (GameplayUiHolder::Instance)
        GameplayUiHolder::Instance->Show();
}

void ShowcaseWindow::MarkShownCar() {
    if (!_replacer || !showcaseStats::instance)
        return;
    const int shown = showcaseStats::instance->curCar;
    for (int stand = 0; stand < std::ssize(_replacer->carHolder); ++stand) {
        const Ref<Transform>& holder = _replacer->carHolder[stand];
        const auto* tile = holder ? holder->object().get<CarElementView>() : nullptr;
        if (tile && tile->CarID() == shown) {
            _replacer->selectCar(stand);
            return;
        }
    }
}

/// A car was spawned: the car change brings back time, sound and the HUD.
void ShowcaseWindow::onCarChosen() {
    if (IsOpen())
        hidePanel();
}

void ShowcaseWindow::hidePanel() {
    _showcasePanel->setActive(false);
}

} // namespace game
