/*
 * Runs a panel of sandbox switches that freezes time and hides the HUD while it is open. Opening
 * stores the time scale for closing to restore, and each click handler here applies its switch and
 * then closes the panel. The turret switch works on the tank that CheckTankLoaded last found on a
 * loaded car. The part switches go through the collision manager, which gets a reference to this
 * component at start.
 */
#include "game/hud/features/fun_staff_manager.hpp"

#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/tank/tank_drive_control.hpp"

namespace game {

void funStaffManager::onStart() {
    CollisionManager::instance->funStaff = this;
}

void funStaffManager::Initialize() {
    // Removing first keeps a single subscription if this is called again.
    gameplayManager::OnCarLoaded.remove(this, &funStaffManager::CheckTankLoaded);
    gameplayManager::OnCarLoaded.add(this, &funStaffManager::CheckTankLoaded);
}

void funStaffManager::onDestroy() {
    gameplayManager::OnCarLoaded.remove(this, &funStaffManager::CheckTankLoaded);
}

void funStaffManager::CheckTankLoaded(QVL_CarControllerV3& car) {
    TankDriveControl* tank = car.object().get<TankDriveControl>();
    // A car without the tank component empties the reference, which turns the turret handlers
    // below into no-ops.
    _currentTank = tank ? engine::Ref<TankDriveControl>(*tank) : engine::Ref<TankDriveControl>();
    if (_tankTurretButtonGroup) {
        _tankTurretButtonGroup->setInteractable(tank != nullptr);
        _tankTurretButtonGroup->blocksPointers = tank != nullptr;
        _tankTurretButtonGroup->setAlpha(tank ? 1.0f : 0.0f);
    }
    if (tank && _tankTurretRotationImage)
        _tankTurretRotationImage->setColor(offSurvivalColor);
}

void funStaffManager::ClickToggleTurretRotation() {
    if (!_currentTank)
        return;
    SetTurretRotationState(!_isTurretRotationActive);
    closeFunStaff();
}

void funStaffManager::SetTurretRotationState(bool active) {
    if (!_currentTank)
        return;
    _isTurretRotationActive = active;
    _currentTank->SetRotationActive(active);
    // The colours are swapped here, for the switch stands for the lock: a turret that is free to
    // turn shows the off colour.
    if (_tankTurretRotationImage)
        _tankTurretRotationImage->setColor(active ? offSurvivalColor : onSurvivalColor);
}

void funStaffManager::openFunStaff() {
    // Read before the scale is set to 0, and only right while the panel is closed: a second
    // opening would store 0.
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
    // True is the turret's unlocked state, so this too counts as switching off.
    SetTurretRotationState(true);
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
