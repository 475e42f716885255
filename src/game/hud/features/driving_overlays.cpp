#include "game/hud/features/driving_overlays.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/text/format.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/polyline.hpp"
#include "engine/ui/text/text.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {
namespace {

using namespace engine;

constexpr float oneG = 9.81f;       // m/s²
constexpr float fullLockTurn = 190; // Degrees of the steering icon.

} // namespace

void telemetry::onStart() {
    std::vector<Vec2> flat;
    for (int i = 0; i < size; ++i)
        flat.emplace_back(static_cast<float>(i) * maxX / static_cast<float>(size), 0);
    greenLine->setPoints(flat);
    redLine->setPoints(flat);
    callEvery(rendTick, &telemetry::sample);
}

void telemetry::sample() {
    const QVL_CarControllerV3& car = *gameplayManager::instance->car;
    append(*greenLine, car.throttleInput);
    append(*redLine, car.brakeInput);
}

void telemetry::append(Polyline& line, float input) const {
    std::vector<Vec2> points(line.points().begin() + 1, line.points().end());
    for (Vec2& point : points)
        point.x -= maxX / static_cast<float>(size);
    points.emplace_back(maxX, input * maxY);
    line.setPoints(std::move(points));
}

void inputStats::onUpdate() {
    const QVL_CarControllerV3& car = *gameplayManager::instance->car;
    if (!rigid) {
        rigid = car.rigid;
        gForceMover = Vec3(0);
    }
    // Not the time scale: in the frame that resumes, that is 1 already and no time has passed.
    if (Time::delta() > 0)
        measureForce();

    rightSteer->setValue(std::max(car.steerInput, 0.f));
    leftSteer->setValue(std::max(-car.steerInput, 0.f));
    throttle->setValue(car.throttleInput);
    clutch->setValue(car.clutchInput);
    brake->setValue(car.brakeInput);
    handBrake->setValue(car.handbrakeInput);
    steerUI->setLocalEuler({0, 0, -car.steerInput * fullLockTurn});
}

void inputStats::measureForce() {
    const Vec3 velocity = rigid->velocity(), before = std::exchange(lastFrameVelocity, velocity);
    const float gVal = (length(velocity) - length(before)) / (Time::delta() * length(Physics::gravity()));
    const Vec3 gForce = Vec3(velocity.x - before.x, velocity.z - before.z, 0) / (Time::delta() * oneG);
    gForceMover = smoothDamp(gForceMover, gForce, gForceRef, gForceDamp, Time::delta());
    gPos->setLocalPosition(gForceMover * size);

    std::vector<Vec2> trail = lineRend->points();
    if (std::ssize(trail) >= sizeTail)
        trail.erase(trail.begin());
    trail.emplace_back(gPos->localPosition());
    lineRend->setPoints(std::move(trail));

    if (frameN++ < maxFrameCheck)
        return;
    frameN = 0;
    gX->setText(formatText("{0:f2}gx", gForce.x));
    gY->setText(formatText("{0:f2}gy", gForce.y));
    gF->setText(formatText("{0:f2}g", gVal));
}

} // namespace game
