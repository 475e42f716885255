#include "game/hud/features/fun_staff_manager.hpp"

#include "engine/ui/graphics/graphic.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/time_manager.hpp"

namespace game {

void funStaffManager::onStart() {
    CollisionManager::instance->funStaff = this;
}

void funStaffManager::openFunStaff() {
    pauseTimeScale = TimeManager::GetTimeScale();
    TimeManager::SetTimeScale(0);
    funStaffCanvas->setActive(true);
    GameplayUiHolder::Instance->Hide();
}

void funStaffManager::closeFunStaff() {
    TimeManager::SetTimeScale(pauseTimeScale);
    funStaffCanvas->setActive(false);
    GameplayUiHolder::Instance->Show();
}

void funStaffManager::clickSurvivalChance() {
    showSurvivalChance(!GameplayUiHolder::Instance->SurvivalChanceView->IsActive());
    closeFunStaff();
}

void funStaffManager::openOpenables() {
    showOpenables(!openablesShow);
    closeFunStaff();
}

void funStaffManager::clickNothing() {
    clickCloseSurvivalChance();
    clickCloseOpenableParts();
    closeFunStaff();
}

void funStaffManager::showSurvivalChance(bool shown) {
    GameplayUiHolder::Instance->SurvivalChanceView->SetActive(shown);
    survivalChanceImg->setColor(shown ? onSurvivalColor : offSurvivalColor);
}

void funStaffManager::showOpenables(bool shown) {
    openablesShow = shown;
    openablePartsImg->setColor(shown ? onSurvivalColor : offSurvivalColor);
    if (shown)
        CollisionManager::instance->enableAllOpenables();
    else
        CollisionManager::instance->disableAllOpenables();
}

} // namespace game
