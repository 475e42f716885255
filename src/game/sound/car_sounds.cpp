/*
 * Turns the state of the player's car into volumes and parameters for its looping sounds, and
 * triggers thumps, turbo flutter and backfires. takeCar caches what stays fixed for a car; after
 * that, updateCarSounds first copies the live readings into fields, which the later steps share.
 * Surface levels glide between frames, while the engine, tyre and limiter volumes are set
 * outright.
 */
#include "engine/core/time.hpp"
#include "game/environment/river_flow.hpp"
#include "game/sound/audio_controller.hpp"
#include "game/state/catalogue/car_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/wheel_collider.hpp"
#include "game/vehicles/flying/flying_car.hpp"
#include "game/vehicles/parts/engine_joint.hpp"
#include "game/vehicles/parts/nitro_holder.hpp"

namespace game {

using namespace engine;
using enum FmodEmitterId;

namespace {

constexpr float thumpVolume = 0.5f;
constexpr float idleMargin = 1; // rpm above the minimum that still count as idling.
constexpr float mudSpeedFactor = 10;

bool isEngineKilled() {
    return engineJoint::instance && engineJoint::instance->engineKilled;
}

} // namespace

void fmodAudioController::takeCar() {
    _car = gameplayManager::instance ? gameplayManager::instance->car : nullptr;
    if (!_car)
        return;
    // Null for a car without that component, which soundRpm and the limiter check treat as an
    // ordinary car.
    _flyingCar = _car->object().get<FlyingCar>();
    _maxRpm = _car->maxEngineRPM;
    _minRpm = _car->minEngineRPM;
    // A missing wheel leaves a null entry, so that indices still match the stored loads; readers
    // of `_wheels` must check for it.
    std::ranges::transform(_car->cornerWheels(), _wheels.begin(), [](const Ref<QVL_WheelCollider>& wheel) {
        return wheel ? wheel->_wheelController : nullptr;
    });

    const CarData& record = currentCarData();
    _useLimiterSound = record.useLmiterSound;
    _pitchMultiplyer = record.pitchEngineSoundMultiplyer;
    _pitchMultiplyerMinRPM = record.pitchMinRPMEngineSoundMultiplyer;

    // Otherwise the last car's revs could be compared with the new one's and pass for a sudden
    // drop.
    _backfireDetector.Reset();
    _turboFlutterDetector.Reset();
    ResetEngineAudioVolumes();
}

void fmodAudioController::UpdateVehicleState() {
    if (!_car)
        return;
    _currentRpm = _car->engineRPM;
    _currentThrottle = _car->throttleInput;
    _currentSpeed = _car->speed;
}

void fmodAudioController::updateCarSounds() {
    // Must come first: the steps below work on the speed, revs and throttle that it stores.
    UpdateVehicleState();
    updateThumps(SuspensionTire, _previousLoadsTire, soundThresholdTire);
    updateThumps(Suspension, _previousLoads, soundThreshold);
    updateRpmDrops();
    updateSurfaces();
    updateEngine();
    updateTyresAndLimiter();
}

void fmodAudioController::updateThumps(Id id, std::span<float> previousLoads, float threshold) {
    // Runs before the checks below so that the stored loads stay current in mud and at speed;
    // otherwise a stale load could look like a jump once thumps are allowed again.
    const std::optional<float> strength = _suspensionAudioModule.Update(_wheels, previousLoads, threshold);
    if (!strength || inMud || _currentSpeed > limitSuspensionSoundType)
        return;
    SetEmitterVolume(id, thumpVolume);
    SetEmitterParameter(id, ParameterSuspensionVolume, *strength);
    SetEmitterParameter(id, ParameterSpeedKph, _currentSpeed);
    binding(id).EnsureStarted();
}

void fmodAudioController::updateRpmDrops() {
    // The detector is called first in the condition so that it samples even when the car has no
    // turbo. A flutter still playing is not restarted.
    if (_turboFlutterDetector.Update(_currentRpm, _currentSpeed) && _useTurbo && !IsEmitterPlaying(TurboFlutter))
        PlayEmitter(TurboFlutter, 1);
    if (_backfireDetector.Update(_currentRpm, _currentSpeed) && _useBackfire) {
        if (nitroHolder::instance)
            nitroHolder::instance->playParticle();
        binding(Blow).Play(1);
    }
}

void fmodAudioController::updateSurfaces() {
    const bool inWater = riverFlow::instance && riverFlow::instance->inWater;
    const SurfaceAudioSnapshot surfaces = evaluateSurfaces(_car->cornerWheels(), _currentSpeed, inMud, inWater);
    const auto follow = [this](float& level, bool isHeard) {
        // The step depends on frame time: with `dampMove` at 2 and a frame of 0.02 s the level
        // moves by 0.04, so a full fade lasts half a second at any frame rate.
        level = moveTowards(level, isHeard ? 1 : 0, dampMove * Time::delta());
    };
    follow(_surfaceWater, surfaces.AnyWater);
    follow(_surfaceMud, surfaces.AnyMud);
    // Dirt and skid have opposite conditions, so when a sliding car changes ground one fades out
    // as the other fades in.
    follow(_surfaceDirt, surfaces.IsDrift && surfaces.AnyDirt);
    follow(_surfaceSkid, surfaces.IsDrift && !surfaces.AnyDirt);
    // Comes after the glide, to cut the skid at once instead of letting it fade.
    if (isEngineKilled())
        _surfaceSkid = 0;

    SetEmitterVolume(Mud, _surfaceMud * MudVolumeMultiplier);
    // The event receives a scaled speed: 30 km/h is sent as 300.
    SetEmitterParameter(Mud, ParameterSpeedKph, _currentSpeed * mudSpeedFactor);
    SetEmitterVolume(Dirt, _surfaceDirt);
    SetEmitterVolume(Skid, _surfaceSkid);
    SetEmitterVolume(Water, _surfaceWater * WaterVolumeMultiplier);
}

// On the ground, the car's real revs. In flight, a slow sine replaces them: by the default figures
// it swings between 4000 and 6000 rpm over 10 s without throttle, and between 4000 and 7000 over 5
// s at full throttle.
float fmodAudioController::soundRpm() const {
    if (!_flyingCar || !_flyingCar->IsFlying())
        return _currentRpm;
    // The magnitude is used, so negative throttle raises the drone as well.
    const float throttle = std::min(std::abs(_currentThrottle), 1.f);
    const float frequency = lerp(flyingEngineRpmFrequency, flyingEngineRpmThrottleFrequency, throttle);
    const float amplitude = lerp(flyingEngineRpmAmplitude, flyingEngineRpmThrottleAmplitude, throttle);
    const auto swing = static_cast<float>(std::sin(2 * pi * frequency * Time::now()));
    // Shifts the sine from -1..1 to 0..1, so that the idle figure is the bottom of the swing and
    // not its middle.
    const float rpm = flyingEngineIdleRpm + amplitude * (swing * 0.5f + 0.5f);
    return _maxRpm > 0 ? std::min(rpm, _maxRpm) : rpm;
}

void fmodAudioController::updateEngine() {
    // Judged by the real revs, even in flight. With a minimum of 800 rpm, 801 still takes the idle
    // multiplier and 802 the normal one.
    const bool idles = _currentRpm <= _minRpm + idleMargin;
    SetEmitterParameter(Engine, ParameterRpm, soundRpm() * (idles ? _pitchMultiplyerMinRPM : _pitchMultiplyer));
    SetEmitterParameter(Engine, ParameterThrottle, _currentThrottle);
    // Also brings the engine back after ResetEngineAudioVolumes.
    SetEmitterVolume(Engine, 1);

    // A scene without an engine joint counts as pulling, whatever `engineRunning` says.
    const bool pulls = !engineJoint::instance || (!isEngineKilled() && _car->engineRunning);
    SetEmitterParameter(Transmission, ParameterSpeedKph, _currentSpeed);
    SetEmitterParameter(Transmission, ParameterThrottle, _electric ? 1 : pulls ? _currentThrottle : 0);
    // Without a turbo the loop is left running and fed zero revs.
    SetEmitterParameter(Turbo, ParameterRpm, _useTurbo ? _currentRpm : 0);
}

void fmodAudioController::updateTyresAndLimiter() {
    const bool rolls = std::ranges::any_of(
        _wheels, [](const Ref<WheelController>& wheel) { return wheel && wheel->isGrounded() && wheel->isEnabled(); });
    SetEmitterVolume(TireSpeed, rolls ? 1 : 0);
    SetEmitterParameter(TireSpeed, ParameterSpeedKph, _currentSpeed);

    // A flying car also needs a wheel on the ground, so that high revs in the air do not set the
    // limiter off.
    const bool isLimited = _car->isGrounded && (!_flyingCar || rolls) && _currentRpm >= _maxRpm;
    SetEmitterVolume(Limiter, useLimiter && _useLimiterSound && isLimited ? 1 : 0);
}

} // namespace game
