#pragma once

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"

namespace engine {
class CanvasGroup;
class Graphic;
} // namespace engine

namespace game {

class QVL_CarControllerV3;
class TankDriveControl;

/// The panel of sandbox switches. The game stands still while it is open, so it lives outside the HUD, which it hides.
class funStaffManager final : public engine::Component {
public:
    engine::Ref<engine::Object> funStaffCanvas;
    engine::Ref<engine::Graphic> survivalChanceImg;
    engine::Ref<engine::Graphic> openablePartsImg;
    engine::Ref<engine::Graphic> _tankTurretRotationImage;
    engine::Ref<engine::CanvasGroup> _tankTurretButtonGroup; ///< Shows the turret switch only for a tank.
    engine::Color onSurvivalColor;                           ///< Of any switch that is on.
    engine::Color offSurvivalColor;                          ///< Of any that is off.
    bool openablesShow = false;                              ///< The car's doors and hood can be tapped open.
    bool _isTurretRotationActive = true;                     ///< A tank's turret follows the camera.

    /// Follows the cars that the hub loads, to offer the turret switch for a tank.
    void Initialize();

    void openFunStaff();
    void closeFunStaff();

    // These close the panel too.
    void clickSurvivalChance();
    void openOpenables();
    /// Locks a tank's turret, or lets it follow the camera again; does nothing for another car.
    void ClickToggleTurretRotation();
    /// Switches everything off.
    void clickNothing();

    void clickCloseSurvivalChance() { showSurvivalChance(false); }
    void clickOpenableParts() { showOpenables(true); }
    void clickCloseOpenableParts() { showOpenables(false); }

private:
    void onStart() override;
    void onDestroy() override;
    void CheckTankLoaded(QVL_CarControllerV3& car);
    void SetTurretRotationState(bool active);
    void showSurvivalChance(bool shown);
    void showOpenables(bool shown);

    float pauseTimeScale = 1; ///< From before it opened.
    engine::Ref<TankDriveControl> _currentTank;
};

} // namespace game
