/*
 * Hosts the game in the lab's own process and steps it by frames of fixed length. The constructor
 * sets up an optional offscreen window, the log listener, a fixed clock, a save in a scratch
 * folder and the random seed, and only then starts the game; the destructor quits it before taking
 * down the listener and the folder. Game time passes through runFrame, mostly by way of runUntil.
 * The free functions at the end write the wanted level into the progress data, start the run and
 * step the rig until its scene has loaded.
 */
#include "lab/rig.hpp"

#include "app/start_up.hpp"
#include "content/maps/scenarios/scenarios.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/math/random.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/http.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/texture.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/services/rate_us_view.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/state/save/player_progress_service.hpp"
#include "game/state/save/record_json.hpp"
#include "game/state/save/time_limited_events_data.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "lab/testers_record.hpp"

#include <fmt/format.h>

#include <random>

namespace lab {

using namespace engine;
using namespace game;

namespace {

constexpr float settlingTime = 2.5f; ///< Seconds for a car to drop onto its wheels and come to rest.

/// A phone's review overlay, which opens and closes at once, where this machine has none.
class PhoneStoreReview final : public StoreReview {
public:
    int requestReviewFlow() override { return 0; }
    int launchReviewFlow() override { return 0; }
};

std::filesystem::path savePicture(const std::filesystem::path& folder, std::string_view name, const Image& picture) {
    const std::filesystem::path file = folder / fmt::format("{}.png", name);
    // A failed write throws, so a path that is returned names a file that was written.
    Files::write(file, encodePng(picture)).orThrow();
    return file;
}

} // namespace

Rig::Rig(Options options, const std::string& scene, bool drawn) : options_(std::move(options)) {
    const app::LaunchOptions launch{.scene = scene, .car = options_.car};
    app::prepare(launch);
    if (!options_.shots.empty())
        std::filesystem::create_directories(options_.shots);
    if (drawn || !options_.shots.empty()) {
        window_.emplace(WindowOptions{.offscreen = true});
        app::startGraphics();
        // Stepping the game then needs no drawing; shoot and draw ask for a picture by capture
        // when they want one.
        Graphics::current()->drawsEveryFrame = false;
    }
    // Added before the game starts, so that errors logged during app::start are counted too.
    Log::addListener({this, &Rig::noteLogLine});
    // Before the save is written, as a tester's save starts its events' turns from the present.
    WallClock::set(Instant::fromDate(2026, 6, 1));
    openScratchData();

    // Nothing from outside may make one run differ from the next.
    Http::setStandIn([](const std::string&) { return HttpResponse{.error = "The lab has no network"}; });
    // Static because setCurrent keeps a pointer to it after the constructor has returned; the
    // destructor sets that pointer back to null.
    static PhoneStoreReview review;
    StoreReview::setCurrent(&review);
    // Seeded right before the start, so that numbers drawn during the preparation cannot shift the
    // sequence the game begins with.
    Random::global().reseed(options_.seed);
    app::start(launch);
    run(settlingTime);
}

Rig::~Rig() {
    runtime_.quit();
    Log::removeListener({this, &Rig::noteLogLine});
    StoreReview::setCurrent(nullptr);
    std::error_code ignored;
    // The overload with an error code does not throw on a file system error, which would end the
    // process from inside a destructor.
    std::filesystem::remove_all(dataFolder_, ignored);
}

std::vector<std::string> Rig::firstErrors() const {
    // The copy is made under the lock, as another thread may be adding a line meanwhile.
    const std::scoped_lock lock(errorsMutex_);
    return firstErrors_;
}

void Rig::noteLogLine(LogLevel level, std::string_view message) {
    constexpr std::size_t kept = 5;
    if (level != LogLevel::Error)
        return;
    // Every error is counted, but only the first five keep their text: after seven errors,
    // errors() gives 7 and firstErrors() five lines. The count is atomic and needs no lock.
    ++errors_;
    const std::scoped_lock lock(errorsMutex_);
    if (firstErrors_.size() < kept)
        firstErrors_.emplace_back(message);
}

void Rig::openScratchData() {
    // create_directory gives false for a folder that already exists, and another number is then
    // drawn. The folder is thus new and this rig's own, which matters because the destructor
    // deletes it with all it holds.
    do
        dataFolder_ =
            std::filesystem::temp_directory_path() / fmt::format("dentworks-lab-{:x}", std::random_device()());
    while (!std::filesystem::create_directory(dataFolder_));
    Files::setDataFolder(dataFolder_).orThrow();

    PlayerProgress record =
        options_.testersSave ? testersRecord(WallClock::now(), options_.liveEvent) : PlayerProgress{};
    record.SettingsData.EPM = options_.epm;
    record.SettingsData.graphicPreset = options_.preset;
    Preferences::setString(PlayerProgressService::PREFS_KEY, toJson(record));
}

QVL_CarControllerV3& Rig::car() const {
    return *gameplayManager::instance->car;
}

void Rig::runFrame() {
    runtime_.runFrame(frameTime());
}

void Rig::run(float seconds) {
    runUntil([] { return false; }, seconds);
}

// The limit is rounded to whole frames. At 60 frames a second, 2.5 seconds make lastFrame 150: at
// most 150 frames run and `done` is tested up to 151 times, the last time after the final frame.
// If it holds at once, the result is 0 and no frame runs.
std::optional<float> Rig::runUntil(FunctionRef<bool()> done, float limit) {
    const int lastFrame = roundToInt(limit / frameTime());
    for (int frame = 0;; ++frame, runFrame()) {
        if (done())
            return static_cast<float>(frame) * frameTime();
        if (frame >= lastFrame)
            return std::nullopt;
    }
}

void Rig::hold(std::vector<Key> keys) {
    const auto changeMissing = [](const std::vector<Key>& from, const std::vector<Key>& in, bool down) {
        for (const Key key : from)
            if (std::ranges::find(in, key) == in.end())
                InputFeed::key(key, down);
    };
    // Releases go out before presses, and a key in both lists gets no event, so it stays down
    // without a second press. From W and A to W and D, A goes up, D goes down and W is left alone.
    changeMissing(held_, keys, false);
    changeMissing(keys, held_, true);
    held_ = std::move(keys);
}

void Rig::place(const Pose& pose) {
    hold({});
    // Repair takes a transform rather than a pose, so a short-lived object carries the pose to it.
    Object& marker = Object::create("Lab start");
    marker.transform().setPose(pose);
    resetButton::Repair(&marker.transform());
    marker.destroy();
    car().placeAtRest(pose);
    run(settlingTime);
}

std::filesystem::path Rig::shoot(std::string_view name) {
    // A rig made with `drawn` but without a folder has a window and still saves nothing.
    if (!window_ || options_.shots.empty())
        return {};
    return savePicture(options_.shots, name, Graphics::current()->capture());
}

FrameStats Rig::draw() {
    if (!window_)
        return {};
    // The picture is dropped; the capture is made for its drawing, which the stats then describe.
    Graphics::current()->capture();
    return Graphics::current()->stats();
}

std::filesystem::path Rig::shoot(std::string_view name, const Viewpoint& viewpoint) {
    if (!window_ || options_.shots.empty())
        return {};
    constexpr int samples = 4;
    Object& object = Object::create("Lab camera");
    const Pose carPose = car().transform().drawnPose();
    // Eye and target are in the car's space, so multiplying by the car's pose makes the camera
    // move and turn with the car.
    object.transform().setPose(carPose * Pose{viewpoint.eye, lookRotation(viewpoint.target - viewpoint.eye)});
    auto& camera = object.add<Camera>();
    camera.fieldOfView = viewpoint.fieldOfView;
    camera.farClip = Camera::main()->farClip;
    camera.target = std::make_shared<RenderTexture>(Screen::width(), Screen::height(), samples);
    camera.render();
    const Image picture = camera.target->read();
    // Removed at once, after the picture has been read from its target, so that the next frame
    // does not run with a second camera in the scene.
    object.destroyNow();
    return savePicture(options_.shots, name, picture);
}

namespace {

/// Loads the scene of a run that has just been started, as a menu's button does.
double loadRun(Rig& rig) {
    const float sinceLastLoad = engine::Scene::timeSinceLoad();
    engine::Scene::load(game::GameContext::Instance->SessionData.ScenarioArgs->GetScene());
    const auto start = std::chrono::steady_clock::now();
    // The time since the last load falls below its earlier value once the new scene is in, which
    // is how the load is noticed. The wait ends after 10 seconds of game time at the latest.
    rig.runUntil([&] { return engine::Scene::timeSinceLoad() < sinceLastLoad; }, 10);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void setProgress(const game::ScenarioData& scenario, int level) {
    game::GameContext::Instance->PlayerProgress().RaceProgressData.GetRaceProgress(scenario.ScenarioName).Progress =
        level;
}

} // namespace

std::vector<Event> playedEvents() {
    const std::vector<std::shared_ptr<const game::ScenarioData>> menus = content::scenarioList();
    std::vector<Event> events;
    for (const game::TimeLimitedEventsData::EventData& event : game::TimeLimitedEventsData().Events) {
        // An event plays a scene of its own, or the levels of a scenario that the menus offer too.
        std::shared_ptr<const game::ScenarioData> scenario = content::eventScenario(event.ScenarioName);
        if (!scenario) {
            const auto found =
                std::ranges::find(menus, event.ScenarioName, [](const auto& listed) { return listed->ScenarioName; });
            if (found != menus.end())
                scenario = *found;
        }
        // An event whose scenario is found in neither place is left out; the others keep their
        // order.
        if (scenario)
            events.push_back({event.EventName, std::move(scenario), event.RecomendedCarID});
    }
    return events;
}

double startScenarioLevel(Rig& rig, const std::shared_ptr<const game::ScenarioData>& scenario, int level) {
    // The level is no argument of StartScenario, so it goes into the progress data beforehand.
    setProgress(*scenario, level);
    game::ScenarioUtils::StartScenario(game::ScenarioArgs::Builder().WithScenarioData(scenario).Build(), false, false);
    return loadRun(rig);
}

double startEventLevel(Rig& rig, const Event& event, int place) {
    setProgress(*event.scenario, place);
    // The session's car is replaced here and not put back when the function returns.
    game::GameContext::Instance->SessionData.CurCar = event.car;
    game::ScenarioUtils::StartScenario(game::ScenarioArgs::Builder()
                                           .WithScenarioData(event.scenario)
                                           .WithPlayerCarId(event.car)
                                           .AsTimeLimitedEvent()
                                           .Build(),
                                       false, false);
    return loadRun(rig);
}

// Takes the maximum over the nodes of all listed parts: displacements of 0.02, 0.15 and 0.07 give
// 0.15, and no parts give 0.
float largestDent() {
    float largest = 0;
    for (const engine::Ref<game::SimulateCloth>& part : game::CollisionManager::instance->allCloth)
        for (int node = 0; node < part->nodeCount(); ++node)
            largest = std::max(largest, part->displacement(node));
    return largest;
}

} // namespace lab
