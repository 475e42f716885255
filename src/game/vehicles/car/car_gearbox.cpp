#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_settings.hpp"

namespace game {

using namespace engine;

namespace {

constexpr int reverseGear = -1;

/// The ratios of a box of so many gears, first gear first; zeros for a count that has no table.
std::array<float, 8> stockRatios(int count) {
    constexpr std::array<std::array<float, 8>, 8> tables{{
        {1},
        {2, 1},
        {2, 1.5f, 1},
        {2.86f, 1.62f, 1, 0.72f},
        {4.23f, 2.52f, 1.66f, 1.22f, 1},
        {4.35f, 2.5f, 1.66f, 1.23f, 1, 0.85f},
        {4.5f, 2.5f, 1.66f, 1.23f, 1, 0.9f, 0.8f},
        {4.6f, 2.5f, 1.86f, 1.43f, 1.23f, 1.05f, 0.9f, 0.72f},
    }};
    return count >= 1 && count <= std::ssize(tables) ? tables[count - 1] : std::array<float, 8>{};
}

bool isPlayersCarElectric() {
    if (!gameplayManager::instance)
        return false;
    const GameContext& context = *GameContext::Instance;
    const CarData* record = context.CarsData->findCarData(context.SessionData.CurCar);
    return record && record->electric;
}

} // namespace

void QVL_CarControllerV3::InitGears() {
    const auto ratios = stockRatios(totalGears);
    gears.assign(std::max(totalGears, 1), {});
    for (std::size_t i = 0; i < gears.size(); ++i) {
        const float top = maxspeed * static_cast<float>(i + 1) / static_cast<float>(gears.size());
        gears[i].SetGear(i < ratios.size() ? ratios[i] : 0, truncateToInt(top),
                         truncateToInt(top * clamp01(gearShiftingThreshold)));
    }
}

bool QVL_CarControllerV3::isAutomaticGear() const {
    return QVL_Settings::Instance()->useAutomaticGear || externalController;
}

void QVL_CarControllerV3::GearShiftUp() {
    if (currentGear < std::ssize(gears) - 1 && !changingGear)
        startRoutine(ChangeGear(direction == -1 ? 0 : currentGear + 1, false));
}

void QVL_CarControllerV3::GearShiftDown() {
    startRoutine(ChangeGear(currentGear - 1, true));
}

void QVL_CarControllerV3::GearShiftTo(int gear) {
    if (gear >= reverseGear && gear < std::ssize(gears) && gear != currentGear)
        startRoutine(ChangeGear(gear, false));
}

Routine QVL_CarControllerV3::ChangeGear(int gear, bool ckickDown) {
    if (direction == -1 && ckickDown) {
        changingGear = false;
        co_return;
    }
    // Neutral lies between reverse and first, which both have gear number 0.
    if (currentGear == 0) {
        if (NGear && gear == 1)
            gear = 0;
        NGear = !NGear && gear < 1;
    }
    if (isAutomaticGear())
        NGear = false;

    changingGear = true;
    if (QVL_Settings::Instance()->useTelemetry)
        Log::info("Shifted to: {}", gear);
    co_await seconds(gearShiftingDelay);

    if (NGear) {
        direction = 0;
    } else {
        direction = gear == reverseGear ? -1 : 1;
        currentGear = std::max(gear, 0);
    }
    changingGear = false;
}

void QVL_CarControllerV3::AutomaticGearbox() {
    if (changingGear || gears.empty())
        return;
    const auto hasReached = [this](int gear) {
        return speed >= static_cast<float>(gears[gear].targetSpeedForNextGear);
    };
    if (currentGear < std::ssize(gears) - 1 && direction == 1 && hasReached(currentGear) && engineRPM >= gearShiftUpRPM)
        startRoutine(ChangeGear(currentGear + 1, true));
    else if (currentGear >= 1 && direction != -1 && !hasReached(currentGear - 1) && engineRPM <= gearShiftDownRPM)
        startRoutine(ChangeGear(currentGear - 1, true));
}

void QVL_CarControllerV3::AutomaticReverse() {
    constexpr float hardBrake = 0.9f;
    constexpr float releasedThrottle = 0.1f;
    constexpr float creep = 1; // m/s
    if (!isAutomaticGear() || semiAutomaticGear || changingGear)
        return;
    const float forwardSpeed = localVelocity().z;
    if (direction != -1 && brakeInput > hardBrake && forwardSpeed < creep && canGoReverseNow)
        startRoutine(ChangeGear(reverseGear, true));
    else if (direction == -1 && throttleInput < releasedThrottle && forwardSpeed > -creep)
        startRoutine(ChangeGear(0, false));
}

void QVL_CarControllerV3::adaptShiftTime() {
    struct ShiftTime {
        float stepLength;
        float delay;
    };
    for (const ShiftTime time : {ShiftTime{0.02f, 0.056f}, ShiftTime{0.002f, 0.15f}})
        if (Time::stepLength() == time.stepLength)
            gearShiftingDelay = time.delay;
    if (isAutomaticGear() && isPlayersCarElectric())
        gearShiftingDelay = gearShiftingThreshold = 0;
}

/// Where the automatic clutch is heading: 0 is closed, and 1 or more open.
float QVL_CarControllerV3::clutchTarget() const {
    constexpr float underWay = 0.25f; // Of `launched`.
    if (currentGear != 0)
        return changingGear ? 1 : 0;
    if (launched < underWay || gears.empty())
        return speed > 0 ? 1 / speed : infinity;
    const auto closedAtRpm = static_cast<float>(std::max(gears.front().targetSpeedForNextGear, 1));
    return lerp(1, lerp(clutchInertia, 0, meanDrivenRpm() / closedAtRpm), std::abs(throttleInput));
}

/// Each frame the clutch goes a share of the way: `rate` times the physics step's length in a frame of a sixtieth of a
/// second, and in a longer frame as far as that many sixtieths would take it one after another, so that it bites as
/// soon at any frame rate. The same share in every frame, whatever its length, would leave the clutch slipping six
/// times as long at 10 frames a second as at 60, and a car would pull away and shift differently on a slow device.
void QVL_CarControllerV3::Clutch() {
    constexpr float rate = 20;
    constexpr float paceFrame = 1 / 60.f; // s
    constexpr float handbrakeTouched = 0.1f;
    const bool heldOpen = cutGas || handbrakeInput >= handbrakeTouched || NGear;
    const float perPaceFrame = clamp01(Time::stepLength() * rate);
    const float paceFrames = Time::delta() / paceFrame;
    const float share = paceFrames == 1 ? perPaceFrame : 1 - std::pow(1 - perPaceFrame, paceFrames);
    if (heldOpen)
        clutchInput = 1;
    else if (share > 0) // A frame in which no time passes, behind a menu, leaves the clutch where it was.
        clutchInput = clamp01(lerp(clutchInput, clutchTarget(), share));
}

} // namespace game
