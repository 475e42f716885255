/*
 * Flies the camera of the replay, unless a recorded path is playing, which then has the camera to
 * itself. Each frame takes the zoom and the joysticks, and fly eases rotation and position towards
 * a goal; the mouse, the gamepad's right stick and triggers and the height keys are read in the
 * physics step, which feeds the same angles and climb. Sensitivity and speed therefore depend on
 * the step length, and are set after fly for the steps and the frame that follow.
 */
#include "game/cameras/free/replay_camera.hpp"

#include "game/cameras/helpers/camera_recorder.hpp"

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "game/cameras/camera_shake.hpp"
#include "game/cameras/helpers/camera_recorder.hpp"
#include "game/replay/mirk_recorder.hpp"
#include "game/replay/record_box.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/input/ui_joystick.hpp"

namespace game {

using namespace engine;

namespace {

/// What suits a length of the physics step, in which the mouse and the gamepad are read.
struct StepTuning {
    float stepLength;
    float sensitivity;
    float speed;
};

constexpr StepTuning stepTunings[] = {{0.02f, 2.5f, 500}, {0.002f, 0.1f, 5000}};

constexpr float startSpeed = 80;
constexpr float startZoomSpeed = 2;
constexpr float joystickSensitivity = 2.5f; // Degrees a frame at full tilt.
constexpr float triggerClimb = 1.3f;        // Times that of a key.
constexpr float hardestShake = 20;          // Degrees.

/// 1 zooms out, and zooming in wins.
float zoomDirection(bool in, bool out) {
    return in ? -1 : out ? 1 : 0;
}

} // namespace

void freeLookCamera::onCreate() {
    if (Transform* holder = transform().parent())
        holder->setLocalRotation(Quat());
    transform().setLocalPose({{-5, 0, 0}, fromEuler(0, 90, 0)});
}

void freeLookCamera::onStart() {
    // Holds only until tuneToStepLength finds a matching step length.
    Speed = startSpeed;
    fieldSpeed = startZoomSpeed;
    if (!mirkRecorder::instance || !playerMirkRecorder::instance) {
        // Without a recorder it must not run, since onUpdate and the physics step use it
        // unchecked.
        setEnabled(false);
        return;
    }
    recorder = mirkRecorder::instance;
    car = gameplayManager::instance->car;
    copyHolder = transform().parent();
    insideHolder = true;
    path = object().get<cameraRecorder>();
    LockCursor = false;
    originalRotation = transform().rotation();
}

void freeLookCamera::updValues() {
    if (!recorder || !recorder->useMobileButton)
        rotationX = 0;
    rotationY = 0;
    originalRotation = transform().rotation();
}

void freeLookCamera::inHolder() {
    insideHolder = !insideHolder;
    transform().setParent(insideHolder ? copyHolder.get() : nullptr);
}

// Tells whether a path is playing, and swaps the parent when that changes: none while it plays,
// the earlier one afterwards. pathFreed_ lets each swap happen once; a second one during the path
// would remember the missing parent instead of the real one.
bool freeLookCamera::followsPath() {
    // An empty path ends at the next step without moving anything.
    const bool playing = path && path->nowPlaying && path->frameN < std::ssize(path->pos);
    if (playing && !pathFreed_) {
        pathHolder_ = transform().parent();
        transform().setParent(nullptr);
        pathFreed_ = true;
    } else if (!playing && pathFreed_) {
        transform().setParent(pathHolder_.get());
        pathHolder_ = nullptr;
        pathFreed_ = false;
    }
    return playing;
}

void freeLookCamera::onUpdate() {
    if (followsPath())
        return;
    if (!car)
        car = gameplayManager::instance->car;
    fieldChanging();
    movingHeight();
    fly();
    // Has to come after fly, which resets MouseSensitivity; the other way round the tuned value
    // would be lost before the physics step reads it.
    tuneToStepLength();

    if (brownian)
        brownian->rotationAmplitude =
            clamp(brownian->rotationAmplitude + Input::wheel().y * scrollScale, 0, hardestShake);
    if (!recorder->useMobileButton && Input::wasPressed(MouseButton::Middle))
        inHolder();
    // Not with the other keys in the physics step: a frame has any number of those, and each would flip it.
    if (Input::wasReleased(ToggleKey))
        LockCursor = !LockCursor;
    if (LockCursor)
        Input::setCursorLocked(true);
}

void freeLookCamera::fieldChanging() {
    constexpr float zoomRate = 8; // Degrees per second for each unit of `fieldSpeed`.
    constexpr float widest = 120; // Degrees.

    if (recorder->useMobileButton) {
        fieldMultiplier = recorder->fieldMovement;
        nowUp = recorder->upMovement > 0;
        nowDown = recorder->upMovement < 0;
        // fly multiplies the climb by this, so letting go of the button ends the climb at once.
        verticalSpeed = nowUp || nowDown ? 1 : 0;
    } else if (recorder->useGamepad) {
        fieldMultiplier = zoomDirection(car->pressedGamepadR1, car->pressedGamepadL1);
    } else {
        fieldMultiplier = zoomDirection(Input::isHeld(MouseButton::Left), Input::isHeld(MouseButton::Right));
    }
    // With fieldSpeed at 2 this makes 16 degrees a second, or 0.32 degrees in a frame of 0.02 s.
    zoomBy(Time::unscaledDelta() * fieldSpeed * zoomRate, widest);
}

void freeLookCamera::fly() {
    constexpr float reachPerSpeed = 0.05f;
    constexpr float glideTime = 0.3f; // Seconds.
    const auto tiltOf = [](const Ref<QVL_UIJoystick>& stick) { return stick ? stick->inputVector : Vec2(0); };
    const float dt = Time::unscaledDelta();

    MouseSensitivity = joystickSensitivity;
    turnBy(tiltOf(recorder->joyRight) * joystickSensitivity);
    t_rotation += dt * dampPos;
    transform().setRotation(slerpRotation(transform().rotation(), heading(), t_rotation));

    verticalMovement *= verticalSpeed;
    const Vec2 stick = recorder->useMobileButton ? tiltOf(recorder->joyLeft)
                                                 : Vec2(Input::axis("Horizontal"), Input::axis("Vertical"));
    // The goal is measured from where the camera is now, so it keeps running ahead while the stick
    // is held: at speed 500 and full tilt, 500 * 0.02 * 0.05 = 0.5 m in a frame of 0.02 s. refPos
    // carries the velocity between calls.
    const Vec3 goal = placeAhead(stick, currentSpeed() * dt * reachPerSpeed);
    transform().setPosition(smoothDamp(transform().position(), goal, refPos, glideTime, dt));
}

void freeLookCamera::tuneToStepLength() {
    for (const StepTuning& tuning : stepTunings) {
        // The comparison is exact: at a length that isn't in the table, Speed keeps its last value
        // and the sensitivity stays at what fly set.
        if (Time::stepLength() != tuning.stepLength)
            continue;
        MouseSensitivity = tuning.sensitivity;
        Speed = tuning.speed;
        verticalSpeedMultiplier = 1;
    }
}

void freeLookCamera::onPhysicsStep() {
    // Touch controls are read in the frame instead, and turns gathered during a path would show up
    // as a jump once it ends.
    if (recorder->useMobileButton || !car || pathFreed_)
        return;
    const bool pad = recorder->useGamepad;
    const float climb = pad ? (car->gamepadRTrigger - car->gamepadLTrigger) * triggerClimb : heightKeys();
    verticalMovement += climb * verticalSpeed;
    if (IsEnabled)
        turnBy((pad ? car->gamepadRStick : Vec2(Input::axis("Mouse X"), Input::axis("Mouse Y"))) * MouseSensitivity);
}

} // namespace game
