/*
 * Null-checked access for the replay tools to the HUD's record box and the ad manager; a missing
 * singleton gives a null box or skips the ad, so callers must test the box they get.
 */
#include "game/replay/panel_support.hpp"

#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/services/game_ad_manager.hpp"
#include "game/state/game_context.hpp"

namespace game::replay {

RecorderBox* recorderBox() {
    return GameplayUiHolder::Instance ? GameplayUiHolder::Instance->RecorderBox.get() : nullptr;
}

void show(const engine::Ref<engine::Object>& thing, bool shown) {
    if (thing)
        thing->setActive(shown);
}

void showInterstitial() {
    if (GameContext::Instance && GameContext::Instance->GameAdManager)
        GameContext::Instance->GameAdManager->ShowInterstitial(InterstitialSource::none);
}

} // namespace game::replay
