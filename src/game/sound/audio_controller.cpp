/*
 * Binds the scene's emitters to their ids, starts the loops silent, then steers them frame by
 * frame through volumes and parameters. Binding happens in onCreate so that onStart finds the
 * emitters in place. Until a car is found, a frame outside the menu updates just the siren and
 * looks for one. Single sounds go through a binding or a checker component, and ReloadEngineSound
 * swaps the engine and limiter emitters for those of a car's set.
 */
#include "game/sound/audio_controller.hpp"

#include "engine/core/log.hpp"
#include "game/environment/clouds.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/sound/audio_checker.hpp"
#include "game/sound/siren_flares.hpp"
#include "game/state/catalogue/car_data.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;
using enum FmodEmitterId;

namespace {

/// Silent at the start, and stopped with the controller.
constexpr auto ManagedEmitterIds = [] {
    // Covers the ids from 0 to BotExplode, which relies on the enumerators being consecutive; one
    // declared after BotExplode is neither silenced at the start nor stopped at the end.
    std::array<FmodEmitterId, static_cast<std::size_t>(BotExplode) + 1> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = static_cast<FmodEmitterId>(i);
    return ids;
}();
constexpr std::array LoopingEmitterIds{Dirt, Skid, Water, Turbo, TireSpeed, Mud};

constexpr int turboAspiration = 1;
constexpr int twinTurboAspiration = 3;
constexpr float leastWetness = 0.001f;

} // namespace

void fmodAudioController::onCreate() {
    instance = this;
    // The detectors get copies, so changing these fields after creation has no effect on them.
    _backfireDetector.Threshold = rpmThreshold;
    _backfireDetector.Interval = checkInterval;
    _turboFlutterDetector.Threshold = rpmThresholdFlotter;
    _turboFlutterDetector.Interval = checkIntervalFlotter;
    _turboFlutterDetector.MinSpeed = TurboFlutterMinSpeed;
    for (const FmodEmitterEntry& entry : emitters)
        binding(entry.id).Bind(entry.emitter);
}

void fmodAudioController::onStart() {
    // The volumes go to zero before the loops start, so that none is heard until an update raises
    // it.
    for (const Id id : ManagedEmitterIds)
        SetEmitterVolume(id, 0);
    for (const Id id : LoopingEmitterIds)
        StartEmitter(id);
}

void fmodAudioController::onDestroy() {
    for (const Id id : ManagedEmitterIds)
        StopEmitter(id, true);
}

void fmodAudioController::onUpdate() {
    if (menu)
        return;
    updateSiren();
    if (!_car) {
        takeCar();
        // The new car's sounds begin with the next frame; rain waits for the car too.
        return;
    }
    updateCarSounds();
    updateRain();
}

void fmodAudioController::updateSiren() {
    const bool sounds = _siren && _siren->isPlay;
    // A siren that is switched off is turned down, not stopped.
    SetEmitterVolume(Siren, sounds ? 1 : 0);
    if (sounds)
        binding(Siren).EnsureStarted();
}

void fmodAudioController::updateRain() {
    SetEmitterParameter(Rain, ParameterRainSpeed, clouds::GetWet());
    const float carWetness = clouds::GetCarWet();
    SetEmitterVolume(Rain, carWetness);
    if (carWetness > leastWetness)
        binding(Rain).EnsureStarted();
}

void fmodAudioController::PlayEmitter(Id id, float volume) {
    Log::info("{}  {}", emitterName(id), readableName(typeid(FmodEventBinding)));
    binding(id).Play(volume);
}

void fmodAudioController::PlayCrash() {
    const Ref<softCollisionChecker> hull = softCollisionChecker::instance;
    // The collider speed is converted to km/h to match the car's: 10 m/s adds 36. Without a hull
    // the car's speed counts alone.
    const float extraSpeed = hull ? hull->fastestColliderSpeed() * kmhPerMetreASecond : 0;
    PlayEmitter(pickCrash(_car ? _car->speed : _currentSpeed, extraSpeed, noAdditionSpeedOnCrash), 1);
}

void fmodAudioController::PlayCrashSuspension() {
    Log::info("Play crash");
    PlayEmitter(CrashSuspension, 1);
}

void fmodAudioController::PlayCoDriver(int call) {
    // The parameter is set before the start, so that the event begins with the right call.
    SetEmitterParameter(CoDriver, ParameterCoDriverId, static_cast<float>(call));
    binding(CoDriver).Play(1);
}

void fmodAudioController::PlayFinishSound() {
    if (finishSoundAudioChecker)
        finishSoundAudioChecker->Play();
}

void fmodAudioController::PlayGlassSound() {
    if (glassSoundAudioChecker)
        glassSoundAudioChecker->Play();
}

std::string fmodAudioController::PhotoEventReference() const {
    const Ref<SoundEmitter> photo = GetEmitter(Photo);
    return photo ? photo->eventPath : std::string();
}

Ref<SoundEmitter> fmodAudioController::GetEmitter(Id id) const {
    return _eventBindings.at(static_cast<std::size_t>(id)).emitter();
}

void fmodAudioController::ReloadEngineSound(const CarData& carData) {
    // The Turbo emitter's transform serves as the mount for the engine and limiter emitters, so
    // without it nothing is replaced and the flags below keep their values.
    const Ref<SoundEmitter> holder = GetEmitter(Turbo);
    if (!holder || engineAudioSets.empty())
        return;
    _useTurbo = carData.aspirationType == turboAspiration || carData.aspirationType == twinTurboAspiration;
    _useBackfire = carData.useBackfire;
    _electric = carData.electric;

    const int lastSet = static_cast<int>(engineAudioSets.size()) - 1;
    // An index outside the list takes the nearest set: with three sets, 7 becomes 2 and -1 becomes
    // 0.
    const EngineAudioEmitterSet& set = engineAudioSets[std::clamp(carData.engineN, 0, lastSet)];
    replaceEmitter(Engine, set.engineEmitterPrefab, holder->transform());
    replaceEmitter(Limiter, set.limiterEmitterPrefab, holder->transform());
    ResetEngineAudioVolumes();
}

void fmodAudioController::replaceEmitter(Id id, const Prefab& prefab, Transform& parent) {
    if (!prefab)
        return;
    // Stopped without a fade while the binding still refers to the old emitter, whose object is
    // destroyed next.
    StopEmitter(id, false);
    if (const Ref<SoundEmitter> old = GetEmitter(id))
        old->object().destroy();

    const Ref<SoundEmitter> emitter = prefab.instantiate(parent.pose(), &parent).get<SoundEmitter>();
    // Leaves one entry for the id, so that the list keeps matching the bindings after repeated
    // changes of car.
    std::erase_if(emitters, [id](const FmodEmitterEntry& entry) { return entry.id == id; });
    emitters.push_back({id, emitter});
    binding(id).Bind(emitter);
}

void fmodAudioController::ResetEngineAudioVolumes() {
    // Mutes the fresh emitters, which start by themselves, until updateEngine and
    // updateTyresAndLimiter set their levels.
    SetEmitterVolume(Engine, 0);
    SetEmitterVolume(Limiter, 0);
}

} // namespace game
