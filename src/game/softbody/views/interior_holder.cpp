/*
 * Brings the x-ray view in and out by sliding one shader distance between 10 m and 0. `clickShow`
 * turns the renderers on at once, whereas `clickHide` only clears `isXRay`. `onUpdate` then slides
 * the distance back and turns them off when it has arrived.
 */
#include "game/softbody/views/interior_holder.hpp"

#include "engine/core/time.hpp"
#include "engine/render/renderer.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/parts/fuel_tank.hpp"

namespace game {

using namespace engine;

void interiorHolder::onCreate() {
    if (!gameplayManager::instance) {
        setEnabled(false);
        return;
    }
    instance = this;
    hide();
}

void interiorHolder::onStart() {
    for (const suspensionModel* model : object().getAllInChildren<suspensionModel>())
        suspensions.push_back(model->object());
}

void interiorHolder::onUpdate() {
    GameContext::Instance->CarsData->suspensionMat->setFloat("_StartDistance", xRayDistVal);
    // True in every update while the view is hidden, so a renderer that `AddRend` brings in
    // meanwhile is turned off too.
    if (!isXRay && xRayDistVal == hiddenDistance) {
        hide();
        showFuelLabel(false);
    }
    // At 10 m/s the full way takes one second, and unscaled time keeps it so in slow motion.
    xRayDistVal = moveTowards(xRayDistVal, isXRay ? 0 : hiddenDistance, Time::unscaledDelta() * speedShowXRay);
}

void interiorHolder::clickShow() {
    show();
    isXRay = true;
    showFuelLabel(true);
}

void interiorHolder::showFuelLabel(bool shown) {
    if (fuelCapacityUI::instance && fuelCapacityUI::instance->object().isActive() != shown)
        fuelCapacityUI::instance->object().setActive(shown);
}

void interiorHolder::AddRend(Renderer& renderer) {
    meshRenderers.push_back(renderer);
}

void interiorHolder::enableRenderers(bool enabled) {
    for (const Ref<Renderer>& renderer : meshRenderers)
        if (renderer)
            renderer->setEnabled(enabled);
}

void interiorHolder::showSuspensions(bool shown) {
    for (const Ref<Object>& suspension : suspensions)
        if (suspension)
            suspension->setActive(shown);
}

} // namespace game
