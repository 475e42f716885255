/*
 * Runs the winch through idle, armed and pulling, held in two flags. click() arms or cancels,
 * shotedFinish() marks the rope as holding, and the physics step then pulls the car towards the
 * anchor. The tester is switched on for arming and off again by a shot or a stop. setUp() ties all
 * this to one car's winch.
 */
#include "game/hud/winch_button.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/text/text.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/grapple.hpp"

namespace game {

using namespace engine;

void winchBtn::onCreate() {
    instance = this;
    // Heard also while the button is hidden, as it is for a car without a winch: the next car may have one.
    gameplayManager::OnCarLoaded.add(this, &winchBtn::onCarLoaded);
}

void winchBtn::onDestroy() {
    gameplayManager::OnCarLoaded.remove(this, &winchBtn::onCarLoaded);
}

void winchBtn::onStart() {
    setUp(gameplayManager::instance ? gameplayManager::instance->car.get() : nullptr);
}

void winchBtn::onCarLoaded(QVL_CarControllerV3& car) {
    // Must come before setUp, while the references still point at the old car's winch; afterwards
    // they belong to the new one.
    clickStopReadyGrapple();
    setUp(&car);
}

void winchBtn::setUp(QVL_CarControllerV3* car) {
    coef = 0.2f;
    coef2 = -0.2f;
    // The car that is being replaced is still there: look on the new one.
    GrappleEffect* effect = car ? car->object().getInChildren<GrappleEffect>(Inactive::Include) : nullptr;
    object().setActive(effect != nullptr);
    if (!effect) {
        grappleEffect = nullptr;
        grappleTester = nullptr;
        // An empty `rigid` is what makes the physics step and the update return early.
        rigid = nullptr;
        return;
    }
    rigid = car->rigid;
    grappleEffect = effect;
    grappleTester = effect->object().get<GrappleTester>();
    // A winch without a tester on its own object uses the shared one.
    if (!grappleTester)
        grappleTester = GrappleTester::instance;
    effect->btn = this;
    winchSpeed = -1500;
    show("START\nWINCH", colors[0]);
}

void winchBtn::show(std::string_view caption, Color color) const {
    if (txt) {
        txt->setText(caption);
        txt->setColor(color);
    }
    if (icn)
        icn->setColor(color);
}

void winchBtn::click() {
    if (nowReadyShotGrapple || nowGrabing)
        clickStopReadyGrapple();
    else
        clickStartReadyGrapple();
}

void winchBtn::clickStartReadyGrapple() {
    nowReadyShotGrapple = true;
    if (grappleTester)
        grappleTester->setEnabled(true);
    show("CANCEL\nWINCH", colors[1]);
}

void winchBtn::clickStopReadyGrapple() {
    if (!grappleTester)
        return;
    nowReadyShotGrapple = false;
    grappleTester->setEnabled(false);
    show("START\nWINCH", colors[0]);
    if (grappleEffect)
        grappleEffect->StopGrapple();
    nowGrabing = false;
}

void winchBtn::shotedFinish() {
    // The armed flag stays set while pulling; clickStopReadyGrapple clears both.
    nowGrabing = true;
    if (grappleTester)
        grappleTester->setEnabled(false);
    show("STOP\nWINCH", colors[2]);
}

void winchBtn::onPhysicsStep() {
    if (!nowGrabing || !rigid)
        return;
    // The direction runs from the anchor to the car, so the negative speed turns it into a pull.
    // With the car 10 m along +x from the anchor, -1500 gives 1500 N along -x, and the same at any
    // distance.
    rigid->addForce(normalized(rigid->transform().position() - winchPos) * winchSpeed);
}

void winchBtn::onUpdate() {
    if (!rigid)
        return;
    dist = distance(rigid->transform().position(), winchPos);
    // Repeats grow with length, so the pattern is not stretched: 10 m at 0.2 gives 50 repeats, and
    // the offset below is -50.
    tile = {dist / coef, 0.5f};
    if (mat) {
        mat->setTextureOffset("_MainTex", {dist / coef2, offset.y});
        mat->setTextureScale("_MainTex", tile);
    }
}

} // namespace game
