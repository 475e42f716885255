/*
 * Shows the player's car on the HUD by polling its controller every frame, and passes gear presses
 * on. The gauges read the controller's static instance, while the gear buttons act on the scene
 * manager's active vehicle; either may be empty, and then nothing happens.
 */
#include "game/hud/gauges.hpp"

#include "engine/text/format.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_scene_manager.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float highestReading = 300; // km/h; from here on the number stands still.
constexpr float kmPerMile = 1.609344f;
constexpr float shortArc = 0.672f; // Of the image, at full revs.

const QVL_CarControllerV3* shownCar() {
    return QVL_CarControllerV3::instance.get();
}

} // namespace

void speedometer::clickMPH() {
    onoffText[0]->setActive(mph);
    onoffText[1]->setActive(!mph);
}

void speedometer::onUpdate() {
    const QVL_CarControllerV3* car = shownCar();
    if (!car)
        return;
    const float speed = car->speed;
    // The limit is tested in km/h even when miles are shown, so that number stops at 186.
    if (speed < highestReading)
        text->setText(std::to_string(truncateToInt(mph ? speed / kmPerMile : speed)));
    // The fractions aren't clamped here. With first parts of 60 and 120, a speed of 90 gives 1.5
    // for the first bar and 0.25 for the second.
    fillImg[0]->setFillAmount(speed / spedparts[0]);
    fillImg[1]->setFillAmount((speed - spedparts[0]) / spedparts[1]);
    fillImg[2]->setFillAmount((speed - spedparts[1]) / spedparts[2]);
}

void tachometer::onUpdate() {
    const QVL_CarControllerV3* car = shownCar();
    if (!car)
        return;
    const float revs = car->engineRPM / car->maxEngineRPM;
    img->setColor(revs > redLine ? overColor : normColor);
    // 3500 of 7000 revs give 0.5, which fills half of a full image or 0.336 of one with the short
    // arc.
    img->setFillAmount(def ? revs : revs * shortArc);
}

void gearsValue::onUpdate() {
    // Neutral wins over reverse, and gears count from 0, so gear 0 reads "1".
    if (const QVL_CarControllerV3* car = shownCar())
        text->setText(car->NGear ? "N" : car->direction == -1 ? "R" : std::to_string(car->currentGear + 1));
}

void jeepPitchDegrees::onUpdate() {
    const QVL_CarControllerV3* car = shownCar();
    if (!car)
        return;
    // Takes the short way round from level: 350 degrees reads as -10.
    const float pitch = deltaAngle(0, car->transform().euler().x);
    textDegrees->setText(toText(pitch, "0") + "°");
    const Vec3 own = transform().localEuler();
    transform().setLocalEuler({own.x, own.y, pitch});
}

void gearButton::gearUp() {
    if (const auto car = QVL_SceneManager::Instance()->activePlayerVehicle)
        car->GearShiftUp();
}

void gearButton::gearDown() {
    if (const auto car = QVL_SceneManager::Instance()->activePlayerVehicle)
        car->GearShiftDown();
}

} // namespace game
