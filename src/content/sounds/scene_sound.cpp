/*
 * Ties the synthesised sounds to the game: a table gives each emitter id its maker and its route
 * through the buses. registerSounds turns the table, and the further engine sets, into resources
 * under paths built by soundPath and pathInSet. The scene functions then create a controller whose
 * emitters refer to those same paths. Because addGameplaySound loads some of them at once,
 * registerSounds has to run before it. Costly sounds are made either while the scene is built or
 * on the first request for a deferred loop.
 */
#include "content/sounds/scene_sound.hpp"

#include "content/sounds/engine_sets.hpp"
#include "content/sounds/loops.hpp"
#include "content/sounds/one_shots.hpp"
#include "engine/audio/audio.hpp"
#include "game/sound/audio_checker.hpp"
#include "game/sound/audio_controller.hpp"
#include "game/sound/bus.hpp"
#include "game/sound/reverb_zones.hpp"

#include <fmt/format.h>

namespace content {

using namespace engine;
using namespace game;
using enum FmodEmitterId;

namespace {

/// Where a sound goes, and how much of it the surroundings echo.
struct Route {
    const char* bus;
    // Routes that leave this out, such as dry, send nothing to the reverb.
    float reverbSend = 0;
};

/// All on it slows down with time, and is muffled in the cabin.
constexpr const char* worldBus = "bus:/World";

constexpr Route ofCar{worldBus, 0.25f};
constexpr Route echoing{worldBus, 0.5f};
constexpr Route dry{worldBus};
constexpr Route announcement{"bus:/"};
constexpr Route ofMenu{Bus::noPitchPath};
/// The scene is muted as the photo is taken.
constexpr Route pastBuses{""};

struct Sound {
    FmodEmitterId id;
    SoundEvent (*make)();
    Route route;
};

// One row for each emitter id. The assertion below compares only the number of rows, so a new row
// must also not repeat an id. The makers are plain function pointers, which a lambda converts to
// only while it captures nothing.
constexpr Sound sounds[] = {
    {Engine, [] { return runningSound(EngineSet{}); }, ofCar},
    {Transmission, loops::gearWhine, dry},
    {Skid, loops::skid, ofCar},
    {Dirt, loops::gravel, ofCar},
    {Water, loops::wading, ofCar},
    {Turbo, loops::turboWhistle, dry},
    {Blow, one_shots::backfire, echoing},
    {Limiter, [] { return limiterSound(EngineSet{}); }, ofCar},
    {TurboFlutter, one_shots::turboFlutter, ofCar},
    {Crash, one_shots::crash, echoing},
    {CrashFast, one_shots::fastCrash, echoing},
    {CrashSlow, one_shots::slowCrash, echoing},
    {CrashSuspension, one_shots::bottomingOut, ofCar},
    {CrashSmash, one_shots::smash, echoing},
    {Suspension, one_shots::suspensionClunk, ofCar},
    {SuspensionTire, one_shots::tyreThud, ofCar},
    {TireSpeed, loops::roadAndWind, ofCar},
    {Rain, loops::rain, dry},
    {Thunder, one_shots::thunder, echoing},
    {Siren, loops::siren, echoing},
    {CoDriver, one_shots::coDriver, announcement},
    {Gnome, one_shots::gnome, echoing},
    {MenuClick, one_shots::click, ofMenu},
    {Mud, loops::mud, dry},
    {BotExplode, one_shots::explosion, echoing},
    {Finish, one_shots::fanfare, announcement},
    {Glass, one_shots::breakingGlass, echoing},
    {Photo, one_shots::shutter, pastBuses},
    {TankShoot, one_shots::cannonShot, echoing},
};
static_assert(std::size(sounds) == emitterCount);

/// Too slow to make in the frame of an impact, with all their takes.
constexpr std::array madeAhead{Crash,      CrashFast,  CrashSlow,      CrashSuspension,
                               CrashSmash, Suspension, SuspensionTire, Glass};

/// Started with the scene or the car, whether or not anybody listens.
constexpr std::array alwaysLooping{Engine, Limiter, Skid, Dirt, Water, Turbo, TireSpeed, Mud};

void registerSound(std::string path, FmodEmitterId id, Route route, std::function<SoundEvent()> make) {
    // Captures copies, because the resource calls this after registerSound has returned. The route
    // is set on the finished event and so replaces whatever bus and reverb send the maker chose.
    const auto routed = [route, make] {
        SoundEvent event = make();
        event.bus = route.bus;
        event.reverbSend = route.reverbSend;
        return event;
    };
    // Sounds outside that list are registered as they are, and loading one runs its maker.
    if (std::ranges::count(alwaysLooping, id) == 0) {
        Resources::add<SoundEvent>(std::move(path), routed);
        return;
    }
    Resources::add<SoundEvent>(std::move(path), [routed] {
        // Loading yields only a shell with this function in it, so no synthesis happens yet. The
        // first call makes the routed event and keeps it in the closure, and later calls of the
        // same closure return it again.
        return SoundEvent{.deferredLoop = [routed, made = std::shared_ptr<const SoundEvent>()]() mutable {
            if (!made)
                made = std::make_shared<SoundEvent>(routed());
            return made;
        }};
    });
}

// Extends the plain path by the set's name, so the sets' sounds stand beside the default one
// without replacing it.
std::string pathInSet(FmodEmitterId id, std::string_view set) {
    return fmt::format("{}/{}", soundPath(id), set);
}

Prefab runningEmitter(FmodEmitterId id, std::string_view set) {
    // The path is worked out now and stored in the closure, as the prefab's function runs later,
    // on the object being built.
    return {std::string(emitterName(id)), [path = pathInSet(id, set)](Object& root) {
                auto& emitter = root.add<SoundEmitter>();
                emitter.eventPath = path;
                emitter.playOnEnable = true;
            }};
}

// Gives the emitter a child object of its own and lists it with the controller under its id.
// Unlike runningEmitter it does not ask for playing on enable.
SoundEmitter& addEmitter(fmodAudioController& controller, FmodEmitterId id) {
    auto& emitter = controller.object().addChild(std::string(emitterName(id))).add<SoundEmitter>();
    emitter.eventPath = soundPath(id);
    controller.emitters.push_back({id, emitter});
    return emitter;
}

void makeAllTakes(SoundEmitter& emitter) {
    // Loading comes first, since the loop below walks the layers of the loaded event. A deferred
    // loop has no layers at this point, so an id from alwaysLooping would gain nothing here.
    emitter.load();
    // Clips are filled in place through a const layer. Takes that exist already are skipped, as
    // are layers with fixed clips and no makeClip.
    for (const SoundLayer& layer : emitter.event->layers)
        for (int take = 0; take < std::ssize(layer.clips); ++take)
            if (!layer.clips[take] && layer.makeClip)
                layer.clips[take] = layer.makeClip(take);
}

AudioChecker& addChecker(Object& object, FmodEmitterId id) {
    auto& checker = object.add<AudioChecker>();
    checker.fmodEventPath = soundPath(id);
    return checker;
}

void shapeWorldBus() {
    using enum SoundControl::Target;
    // The pitch falls more gently than time slows, or a slow-motion crash would be too deep to hear.
    constexpr float normal = Bus::normalPitch;
    // At the normal value the pitch and treble curves are both 1, so the bus changes nothing
    // outside slow motion. At 0.1 the pitch is still 0.5. Assigning replaces the bus's former
    // controls, so building another scene does not pile them up.
    Audio::bus(worldBus).controls = {
        {Pitch, Bus::pitchParameter,
         Curve::linear({{0, 0}, {0.005f, 0.3f}, {0.1f, 0.5f}, {normal, 1}, {2 * normal, 1.5f}})},
        {Treble, Bus::pitchParameter, Curve::linear({{0.1f, 0.35f}, {normal, 1}})},
        {Treble, Bus::inCarParameter, Curve::linear({{0, 1}, {1, 0.25f}})},
        {Gain, Bus::inCarParameter, Curve::linear({{0, 1}, {1, 0.8f}})}};
}

} // namespace

// Registration, emitters and checkers all take their paths from here, so they keep matching if the
// format changes.
std::string soundPath(FmodEmitterId id) {
    return fmt::format("sounds/{}", emitterName(id));
}

void registerSounds() {
    for (const Sound& sound : sounds)
        registerSound(soundPath(sound.id), sound.id, sound.route, sound.make);
    for (const auto& row : enumNames(EngineSet{})) {
        // Passes the same ids as the table's rows, so these sounds are deferred too. The set's
        // value is copied into the lambda, which outlives the loop.
        registerSound(pathInSet(Engine, row.name), Engine, ofCar, [set = row.value] { return runningSound(set); });
        registerSound(pathInSet(Limiter, row.name), Limiter, ofCar, [set = row.value] { return limiterSound(set); });
    }
}

void addGameplaySound() {
    shapeWorldBus();
    Object& object = Object::create("Sound");
    auto& controller = object.add<fmodAudioController>();
    for (const Sound& sound : sounds) {
        SoundEmitter& emitter = addEmitter(controller, sound.id);
        if (std::ranges::count(madeAhead, sound.id) > 0)
            makeAllTakes(emitter);
    }
    // The pairs are in the order of enumNames, with the engine first and the limiter second.
    for (const auto& set : enumNames(EngineSet{}))
        controller.engineAudioSets.push_back({runningEmitter(Engine, set.name), runningEmitter(Limiter, set.name)});
    controller.finishSoundAudioChecker = addChecker(object, Finish);
    controller.glassSoundAudioChecker = addChecker(object, Glass);
    controller.photoSoundAudioChecker = addChecker(object, Photo);

    // The tracker is handed the bus and the gnome controller made here on the same object.
    auto& tracker = object.add<reverbZone>();
    tracker.bus = object.add<Bus>();
    tracker.controllerGnome = object.add<gnomeController>();
}

// Leaves the world bus unshaped and adds neither checkers nor a reverb tracker. The menu flag is
// set on both the controller and the bus.
void addMenuSound() {
    Object& object = Object::create("Sound");
    auto& controller = object.add<fmodAudioController>();
    controller.menu = true;
    addEmitter(controller, MenuClick);
    object.add<Bus>().menu = true;
}

} // namespace content
