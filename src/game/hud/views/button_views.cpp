/*
 * Wires HUD buttons to the managers that answer them, and keeps the respawn button bouncing while
 * at least one caller asks for it. The list of callers decides this, so one caller's withdrawal
 * does not stop a bounce that another still wants.
 */
#include "game/hud/views/button_views.hpp"

#include "engine/ui/controls/button.hpp"
#include "game/hud/features/fun_staff_manager.hpp"
#include "game/menus/tweens/bounce_attention.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace game {

void ChangeCarButton::Initialize(gameplayManager& hub) {
    _button->clicked.add(&hub, &gameplayManager::clickOpenSelectCar);
}

void FeaturesViewButton::Initialize(funStaffManager& features) {
    _button->clicked.add(&features, &funStaffManager::openFunStaff);
}

void MinimapView::Initialize(gameplayManager& hub) {
    _button->clicked.add(&hub, &gameplayManager::clickPause);
}

void RespawnButtonAnimation::Activate(const engine::Tracked& caller) {
    // A caller is listed once, so a single Deactivate undoes any number of its Activate calls.
    if (std::ranges::count(_animationCallers, caller.instanceId()) == 0)
        _animationCallers.push_back(caller.instanceId());
    showRequests();
}

void RespawnButtonAnimation::Deactivate(const engine::Tracked& caller) {
    std::erase(_animationCallers, caller.instanceId());
    showRequests();
}

void RespawnButtonAnimation::showRequests() {
    _bounceAttention->setEnabled(!_animationCallers.empty());
}

} // namespace game
