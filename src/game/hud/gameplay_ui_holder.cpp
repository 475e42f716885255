/*
 * Registers the HUD's root as the current instance when it is created, and later connects it to
 * the scene: views receive the hub or the features panel, and the hub receives the HUD's controls.
 */
#include "game/hud/gameplay_ui_holder.hpp"

#include "engine/ui/rect_transform.hpp"
#include "game/hud/fly_button.hpp"
#include "game/hud/siren_button.hpp"
#include "game/hud/turret_shot_button.hpp"
#include "game/hud/views/button_views.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace game {

void GameplayUiHolder::Initialize(funStaffManager& features, gameplayManager& hub) {
    _featuresViewButton->Initialize(features);
    ChangeCarButton->Initialize(hub);
    MinimapView->Initialize(hub);
    // This button and the next may be left unset; the three views above may not.
    if (TurretShotButtton)
        TurretShotButtton->Initialize(hub);
    if (FlyButton)
        FlyButton->Initialize(hub);
    hub.gasSimple = gasSimple;
    hub.gasGradual = gasGradual;
    hub.tForce = tForce;
    hub.sirenBtn = sirenButton::instance;
}

void GameplayUiHolder::onCreate() {
    Instance = this;
    rectTransform = object().require<engine::RectTransform>();
}

} // namespace game
