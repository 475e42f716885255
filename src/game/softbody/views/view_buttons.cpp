/*
 * Turns HUD clicks into view switches and recolours the icons to match. The x-ray button keeps its
 * own flag and drives the overlay and the interior; the graph button asks the collision manager to
 * toggle and reads the result back. Both listen for a change of car to return their icons to the
 * off colour.
 */
#include "game/softbody/views/view_buttons.hpp"

#include "engine/input/input.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "game/services/game_analytics.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/views/interior_holder.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/parts/aero_flow.hpp"

namespace game {

using namespace engine;

void nodesShowerBtn::onEnable() {
    gameplayManager::OnChangeCar.add(this, &nodesShowerBtn::switchOff);
}

void nodesShowerBtn::onDisable() {
    gameplayManager::OnChangeCar.remove(this, &nodesShowerBtn::switchOff);
}

void nodesShowerBtn::onUpdate() {
    if (Input::wasPressed(Key::F))
        click();
}

// Goes through click() so that the overlay, the interior and the icon change together; the check
// keeps a view that is already off from being switched on.
void nodesShowerBtn::switchOff(QVL_CarControllerV3&) {
    if (enb)
        click();
    // The new car's flow view starts hidden.
    if (imgAero)
        imgAero->setColor(off);
}

void nodesShowerBtn::aeroShowClick() {
    if (!aeroBox::instace)
        return;
    Object& view = aeroBox::instace->object();
    view.setActive(!view.isActive());
    if (imgAero)
        imgAero->setColor(view.isActive() ? on : off);
}

void nodesShowerBtn::click() {
    enb = !enb;
    // The overlay is flipped, not set from `enb`, so the two must agree before the first click.
    nodesUI->setActive(!nodesUI->isActive());
    img->setColor(enb ? on : off);
    if (enb)
        interiorHolder::instance->clickShow();
    else
        interiorHolder::instance->clickHide();
    GameAnalytics::SendFunctionEvent("xray", enb ? "on" : "off");
}

void beamsShowerBtn::onCreate() {
    instance = this;
    icn->setColor(offColor);
    gameplayManager::OnChangeCar.add(this, [this](QVL_CarControllerV3&) { icn->setColor(offColor); });
}

void beamsShowerBtn::click() {
    CollisionManager& manager = *CollisionManager::instance;
    manager.clickShowNodes();
    // Read after the toggle, because the manager owns this state.
    icn->setColor(manager.visibleNodes ? onColor : offColor);
    GameAnalytics::SendFunctionEvent("graph", manager.visibleNodes ? "on" : "off");
}

} // namespace game
