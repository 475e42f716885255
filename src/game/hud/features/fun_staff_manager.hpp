#pragma once

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"

namespace engine {
class Graphic;
}

namespace game {

/// The panel of sandbox switches. The game stands still while it is open, so it lives outside the HUD, which it hides.
class funStaffManager final : public engine::Component {
public:
    engine::Ref<engine::Object> funStaffCanvas;
    engine::Ref<engine::Graphic> survivalChanceImg;
    engine::Ref<engine::Graphic> openablePartsImg;
    engine::Color onSurvivalColor;  ///< Of any switch that is on.
    engine::Color offSurvivalColor; ///< Of any that is off.
    bool openablesShow = false;     ///< The car's doors and hood can be tapped open.

    void openFunStaff();
    void closeFunStaff();

    // These close the panel too.
    void clickSurvivalChance();
    void openOpenables();
    /// Switches everything off.
    void clickNothing();

    void clickCloseSurvivalChance() { showSurvivalChance(false); }
    void clickOpenableParts() { showOpenables(true); }
    void clickCloseOpenableParts() { showOpenables(false); }

private:
    void onStart() override;
    void showSurvivalChance(bool shown);
    void showOpenables(bool shown);

    float pauseTimeScale = 1; ///< From before it opened.
};

} // namespace game
