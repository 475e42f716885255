#pragma once

#include "engine/core/prefab.hpp"
#include "game/sound/car_sound_rules.hpp"
#include "game/sound/event_binding.hpp"

#include <array>

namespace game {

class AudioChecker;
class FlyingCar;
class QVL_CarControllerV3;
class sirenFlares;
struct CarData;

struct FmodEmitterEntry {
    FmodEmitterId id = FmodEmitterId::Engine;
    engine::Ref<engine::SoundEmitter> emitter;
};

/// The sound of one kind of engine. Each template has an emitter on its root, which starts by itself and loops.
struct EngineAudioEmitterSet {
    engine::Prefab engineEmitterPrefab;
    engine::Prefab limiterEmitterPrefab;
};

/// The scene's sound controller. Each frame it reads the player's car and the weather and steers the looping sounds;
/// the rest of the game asks it for single ones. A sound that the scene has no emitter for is skipped.
class fmodAudioController final : public engine::Component {
public:
    using Id = FmodEmitterId;

    static constexpr std::size_t WheelCount = 4;
    static constexpr float WheelLoadNormalizer = 10000; ///< Newtons.
    static constexpr float SuspensionLoadDeltaThreshold = 0.1f;
    static constexpr float TurboFlutterMinSpeed = 30; ///< km/h.
    static constexpr float MudVolumeMultiplier = 1.5f;
    static constexpr float WaterVolumeMultiplier = 3;

    static constexpr const char* ParameterRpm = "RPM";
    static constexpr const char* ParameterThrottle = "Throttle";
    static constexpr const char* ParameterSpeedKph = "SpeedKph";
    static constexpr const char* ParameterRainSpeed = "RainSpeed";
    static constexpr const char* ParameterSuspensionVolume = "SuspensionVolume";
    static constexpr const char* ParameterCoDriverId = "ID";

    static inline engine::Ref<fmodAudioController> instance;

    // Set by the scene.
    std::vector<EngineAudioEmitterSet> engineAudioSets; ///< By a car's `engineN`.
    std::vector<FmodEmitterEntry> emitters;             ///< Of two with one id, the later counts.
    engine::Ref<AudioChecker> finishSoundAudioChecker;
    engine::Ref<AudioChecker> glassSoundAudioChecker;
    engine::Ref<AudioChecker> photoSoundAudioChecker;
    bool menu = false; ///< There is no car to listen to.

    bool useLimiter = true;              ///< The rev limiter may be heard.
    float dampMove = 2;                  ///< How much the level of a surface's sound changes in a second.
    float soundThreshold = 0.2f;         ///< The normalised load above which a suspension thumps.
    float soundThresholdTire = 0.2f;     ///< The same for a tyre.
    float limitSuspensionSoundType = 40; ///< km/h above which neither does.
    float rpmThreshold = 1000;           ///< The drop of revs that backfires.
    float checkInterval = 0.1f;          ///< Seconds within which it must come.
    float rpmThresholdFlotter = 1000;    ///< The drop that makes a turbo flutter.
    float checkIntervalFlotter = 0.1f;   ///< Seconds.
    bool noAdditionSpeedOnCrash = false; ///< A very fast obstacle does not make a crash sound harder.
    bool inMud = false;

    // In flight the engine drones up and down, by these figures without throttle and with it.
    float flyingEngineIdleRpm = 4000;
    float flyingEngineRpmAmplitude = 2000;
    float flyingEngineRpmThrottleAmplitude = 3000;
    float flyingEngineRpmFrequency = 0.1f;         ///< Hz.
    float flyingEngineRpmThrottleFrequency = 0.2f; ///< Hz.

    /// Slow, middling or fast, by how hard the car and what it hit came together.
    void PlayCrash();
    void PlayCrashSuspension();
    void PlayCrashFast() { PlayEmitter(Id::CrashFast, 1); }
    void PlayCrashSlow() { PlayEmitter(Id::CrashSlow, 1); }
    void PlayCrashNorm() { PlayEmitter(Id::Crash, 1); }
    void PlayCrashSmash() { PlayEmitter(Id::CrashSmash, 1); }
    void PlayThunder() { PlayEmitter(Id::Thunder, 1); }
    void PlayGnome() { PlayEmitter(Id::Gnome, 1); }
    void PlayBotExplode() { PlayEmitter(Id::BotExplode, 1); }
    void PlayCoDriver(int call);
    void PlayFinishSound();
    void PlayGlassSound();
    void PlayEmitter(Id id, float volume);
    /// The resource of the speed camera's sound; empty if the scene has none.
    std::string PhotoEventReference() const;

    /// Takes that car's engine sound.
    void ReloadEngineSound(const CarData& carData);
    void ResetEngineAudioVolumes();
    void UpdateVehicleState();
    void SetMudState(bool on) { inMud = on; }
    void SetNoAdditionalSpeedOnCrash(bool on) { noAdditionSpeedOnCrash = on; }
    void AttachSiren(engine::Ref<sirenFlares> lights) { _siren = lights; }

    void SetEmitterVolume(Id id, float volume) { binding(id).SetVolume(volume); }
    void SetEmitterParameter(Id id, std::string_view name, float value) { binding(id).SetParameter(name, value); }
    void StartEmitter(Id id) { binding(id).Start(); }
    void StopEmitter(Id id, bool allowFadeout) { binding(id).Stop(allowFadeout); }
    bool IsEmitterPlaying(Id id) { return binding(id).IsPlaying(); }
    engine::Ref<engine::SoundEmitter> GetEmitter(Id id) const;

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    // audio_controller.cpp
    FmodEventBinding& binding(Id id) { return _eventBindings.at(static_cast<std::size_t>(id)); }
    void replaceEmitter(Id id, const engine::Prefab& prefab, engine::Transform& parent);
    void updateSiren();
    void updateRain();

    // car_sounds.cpp
    void takeCar();
    void updateCarSounds();
    void updateThumps(Id id, std::span<float> previousLoads, float threshold);
    void updateRpmDrops();
    void updateSurfaces();
    void updateEngine();
    void updateTyresAndLimiter();
    float soundRpm() const;

    std::array<FmodEventBinding, emitterCount> _eventBindings; ///< By id; one without an emitter does nothing.
    FmodRpmDropDetector _backfireDetector;
    FmodRpmDropDetector _turboFlutterDetector;
    SuspensionAudioModule _suspensionAudioModule{WheelCount, WheelLoadNormalizer, SuspensionLoadDeltaThreshold};

    engine::Ref<QVL_CarControllerV3> _car;
    engine::Ref<FlyingCar> _flyingCar;
    engine::Ref<sirenFlares> _siren;
    std::array<engine::Ref<engine::WheelController>, WheelCount> _wheels;
    std::array<float, WheelCount> _previousLoads{};
    std::array<float, WheelCount> _previousLoadsTire{};

    // Levels, 0..1.
    float _surfaceMud = 0;
    float _surfaceDirt = 0;
    float _surfaceSkid = 0;
    float _surfaceWater = 0;

    // The car, as last read.
    float _maxRpm = 0;
    float _minRpm = 0;
    float _currentRpm = 0;
    float _currentThrottle = 0;
    float _currentSpeed = 0; ///< km/h.

    // From its record.
    float _pitchMultiplyer = 1;
    float _pitchMultiplyerMinRPM = 1;
    bool _useLimiterSound = true;
    bool _useTurbo = false;
    bool _useBackfire = false;
    bool _electric = false;
};

} // namespace game
