/*
 * Drives the fuel shader of the x-ray tank and keeps a capacity label over that tank on screen.
 * The tank smooths the car's turning into a tilt and a speed, and writes both to its mesh's
 * material along with the fill level. The label finds the tank through the static
 * `gasTank::instance` and, after the frame's updates, projects the tank's drawn position onto the
 * canvas.
 */
#include "game/vehicles/parts/fuel_tank.hpp"

#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/text/format.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text/text.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace game {

using namespace engine;

// Fill is not clamped here: 0 gives 0.87, 0.5 gives 1.015 and 1 gives 1.16.
float gasTank::levelOf(float fill) {
    constexpr float emptyLevel = 0.87f, fullLevel = 1.16f; // Of the shader's surface, up the tank.
    return emptyLevel + fill * (fullLevel - emptyLevel);
}

void gasTank::onCreate() {
    if (!gameplayManager::instance) {
        setEnabled(false);
        return;
    }
    // Set before the mesh is looked at, so a tank without one is still found here; `takeTank`
    // therefore tests the mesh too.
    instance = this;
    if (!mesh) {
        object().setActive(false);
        return;
    }
    mat = mesh->material();
}

void gasTank::onStart() {
    deform = deformationTest::instance;
}

void gasTank::onUpdate() {
    // The car of the moment; without one the fuel settles.
    const Ref<deformationTest> damage = deformationTest::instance ? deformationTest::instance : deform;
    const float turning = damage ? damage->angularMagnitude : 0;
    const float dt = Time::delta();
    ang = smoothDamp(ang, turning, refDampAngle, dampAngle, dt);
    // The tilt follows the full turning, the speed a capped one: at 3 rad/s with `maxSpeed` 1,
    // `ang` heads for 3 and `speed` for 1.
    speed = smoothDamp(speed, std::min(turning, maxSpeed), refDampSpeed, dampSpeed, dt);
    if (!mat)
        return;
    // It fades in and out with the rest of the x-ray picture.
    mat->setFloat("_StartDistance", GameContext::Instance->CarsData->suspensionMat->getFloat("_StartDistance"));
    mat->setFloat("_angleMultiplier", ang);
    mat->setFloat("_Speed", speed);
    mat->setFloat("_Height", levelOf(fill));
}

std::string fuelCapacityUI::capacityText(float fill, float maxFuel) {
    return " CAPACITY: " + toText(fill * maxFuel, "F1") + "/" + toText(maxFuel) + "L";
}

void fuelCapacityUI::onCreate() {
    instance = this;
    object().setActive(false);
}

void fuelCapacityUI::onEnable() {
    takeTank();
}

void fuelCapacityUI::onStart() {
    if (GameplayUiHolder::Instance)
        canvasRectT = GameplayUiHolder::Instance->rectTransform;
    if (!cam)
        cam = Camera::main();
    takeTank();
    if (tankGas && textCapacity)
        textCapacity->setText(capacityText(tankGas->fill, maxFuel));
}

void fuelCapacityUI::takeTank() {
    tankGas = gasTank::instance;
    obj = tankGas && tankGas->mesh ? Ref<Transform>(tankGas->mesh->transform()) : nullptr;
}

void fuelCapacityUI::onLateUpdate() {
    if (!obj || !cam || !ui || !canvasRectT) {
        if (ui)
            ui->object().setActive(false);
        return;
    }
    // Where they are drawn, so that the label keeps to the tank at any frame rate.
    const Vec3 tank = obj->drawnPose().position;
    // A point behind the camera can project into the viewport too, so the side is tested first.
    faced = dot(tank - cam->transform().drawnPose().position, cam->transform().forward()) > 0;
    if (!faced) {
        ui->transform().setLocalScale(Vec3(0));
        return;
    }
    ui->transform().setLocalScale(Vec3(1));
    ui->object().setActive(true);
    const Vec3 v = cam->worldToViewport(tank);
    const Vec2 canvas = canvasRectT->size();
    // From viewport shares to an offset from the canvas's centre: an x of 0.75 on a canvas 1920
    // wide gives 1440 - 960 = 480.
    ui->setAnchoredPosition({v.x * canvas.x - canvas.x / 2, v.y * canvas.y - canvas.y / 2});
}

} // namespace game
