/*
 * Draws what the driven car is doing: pedal graphs, input gauges with a g-force dot, and pressure
 * labels that follow the wheels. The graphs sample on a repeating timer, while the gauges and
 * labels update each frame. The first two read the car from gameplayManager and need both it and
 * its car to exist. The labels work from deformationTest and look up their wheels again when that
 * instance changes.
 */
#include "game/hud/features/driving_overlays.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/wheel_controller.hpp"
#include "engine/render/camera.hpp"
#include "engine/text/format.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/polyline.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text/text.hpp"
#include "game/damage/appearance/tire_deformation.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/wheel_collider.hpp"

namespace game {
namespace {

using namespace engine;

constexpr float oneG = 9.81f;       // m/s²
constexpr float fullLockTurn = 190; // Degrees of the steering icon.

} // namespace

void telemetry::onStart() {
    std::vector<Vec2> flat;
    // The lines start full because append() drops one point for each it adds, which keeps the
    // count at size.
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
    // With maxX 200 and size 100, each sample moves the old points 2 units left before the new one
    // goes in at x 200.
    for (Vec2& point : points)
        point.x -= maxX / static_cast<float>(size);
    points.emplace_back(maxX, input * maxY);
    line.setPoints(std::move(points));
}

void inputStats::onUpdate() {
    const QVL_CarControllerV3& car = *gameplayManager::instance->car;
    // Empty before the first body is taken and once the held one is gone; the dot then starts
    // again from the centre.
    if (!rigid) {
        rigid = car.rigid;
        gForceMover = Vec3(0);
    }
    // Not the time scale: in the frame that resumes, that is 1 already and no time has passed.
    if (Time::delta() > 0)
        measureForce();

    // One signed input feeds two sliders: -0.4 gives right 0 and left 0.4.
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
    // Change of speed alone, negative when slowing: 20 to 20.1 m/s in 0.02 s is about 0.51 g under
    // a gravity of 9.81. A turn at constant speed gives 0 here and shows only in gForce.
    const float gVal = (length(velocity) - length(before)) / (Time::delta() * length(Physics::gravity()));
    const Vec3 gForce = Vec3(velocity.x - before.x, velocity.z - before.z, 0) / (Time::delta() * oneG);
    gForceMover = smoothDamp(gForceMover, gForce, gForceRef, gForceDamp, Time::delta());
    gPos->setLocalPosition(gForceMover * size);

    std::vector<Vec2> trail = lineRend->points();
    if (std::ssize(trail) >= sizeTail)
        trail.erase(trail.begin());
    trail.emplace_back(gPos->localPosition());
    lineRend->setPoints(std::move(trail));

    // The texts change once in maxFrameCheck + 1 measured frames: 10 would skip ten and write on
    // the eleventh.
    if (frameN++ < maxFrameCheck)
        return;
    frameN = 0;
    gX->setText(formatText("{0:f2}gx", gForce.x));
    gY->setText(formatText("{0:f2}gy", gForce.y));
    gF->setText(formatText("{0:f2}g", gVal));
}

void wheelPressureUI::onCreate() {
    offset = {0, 0.75f};
    instance = this;
    object().setActive(false);
}

void wheelPressureUI::setUp() {
    deform = deformationTest::instance;
    if (GameplayUiHolder::Instance)
        canvasRectT = GameplayUiHolder::Instance->rectTransform;
    const bodyMesh* body = bodyMesh::instance.get();
    if (!deform || !body)
        return;
    for (std::size_t wheel = 0; wheel < ui.size(); ++wheel) {
        defWheels[wheel] = deform->wheelModels[wheel] ? &deform->wheelModels[wheel]->transform() : nullptr;
        rigidWheels[wheel] =
            deform->wheelsModelsRigid[wheel] ? &deform->wheelsModelsRigid[wheel]->transform() : nullptr;
        // Without a soft tire the factor is 1, so the label shows the default pressure.
        const float inflation =
            wheel < body->softTires.size() && body->softTires[wheel] ? body->softTires[wheel]->m_tireInflated : 1;
        if (textPressure[wheel])
            textPressure[wheel]->setText(toText(inflation * defPressure[wheel], "F1") + " PSI");
    }
    const QVL_WheelCollider* first = deform->car ? deform->car->FrontLeftWheelCollider.get() : nullptr;
    wheelSize = first ? first->wheel().radius : 0;
}

void wheelPressureUI::onLateUpdate() {
    // A car change leaves the last car's wheels dead.
    if (!deform || deform != deformationTest::instance)
        setUp();
    if (!deform || !canvasRectT || !Camera::main())
        return;
    for (int wheel = 0; wheel < std::ssize(ui); ++wheel)
        if (ui[wheel])
            place(wheel);
}

void wheelPressureUI::place(int wheel) {
    constexpr float offScreen = 5000; // m
    const Camera& cam = *Camera::main();
    const bool lost = deform->pooledWheel[wheel];
    const Transform* tracked = (lost ? rigidWheels : defWheels)[wheel].get();
    RectTransform& label = *ui[wheel];
    // No wheel gives a zero vector, whose dot product is 0, so the label is hidden and tracked is
    // not dereferenced below.
    const Vec3 toWheel = tracked ? normalize(tracked->position() - cam.transform().position()) : Vec3(0);
    faced[wheel] = dot(toWheel, cam.transform().forward()) > 0;
    if (!faced[wheel]) {
        label.transform().setLocalScale(Vec3(0));
        return;
    }
    label.transform().setLocalScale(Vec3(1));
    Vec3 point = tracked->position() + (Axis::right * offset.x + Axis::up * offset.y) * wheelSize;
    // The facing test used the wheel itself, so this label keeps its full scale and is moved away
    // by position instead.
    if (wheel < 2 && lost && deform->hardCrashed)
        point += Axis::up * offScreen;
    const Vec3 v = cam.worldToViewport(point);
    const Vec2 canvas = canvasRectT->size();
    // Viewport 0 to 1 becomes an offset from the canvas centre: 0.75 of a width of 1920 gives 1440
    // - 960 = 480.
    label.setAnchoredPosition({v.x * canvas.x - canvas.x / 2, v.y * canvas.y - canvas.y / 2});
}

} // namespace game
