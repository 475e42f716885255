/*
 * Owns the engine's systems and calls them in a fixed order, frame by frame. `engineSystem` hands
 * a system made on first use to `adoptSystem`, which appends it to `systems_`; `runSystems` walks
 * that list for each phase, and the destructor takes it down from the end. `runFrame` leads
 * through scene changes, posted calls, input, physics steps, updates, timers and drawing. Work
 * from other threads comes in through `post`, whose list is taken once a frame under `postMutex`.
 */
#include "engine/core/runtime.hpp"

#include "engine/core/lifecycle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_director.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/time.hpp"

#include <mutex>

namespace engine {
namespace {

constinit Runtime* running = nullptr;
constinit thread_local bool onMainThread = false;

constinit std::mutex postMutex; // Guards `posted`, and changes of `running`.
constinit std::vector<Delegate<>> posted;

std::vector<Delegate<>> takePosted() {
    const std::lock_guard lock(postMutex);
    // Swapped out whole, so the calls run without the lock: one that posts again does not
    // deadlock, and its action waits for the next frame.
    return std::exchange(posted, {});
}

void setRunning(Runtime* runtime) {
    const std::lock_guard lock(postMutex);
    running = runtime;
}

} // namespace

void detail::adoptSystem(std::unique_ptr<System> system, System*& instance) {
    // The system's constructor has already run, so the systems it asked for stand earlier in the
    // list and outlive it.
    instance = Runtime::current().systems_.emplace_back(std::move(system), &instance).system.get();
}

Runtime::Runtime() {
    if (running)
        throw std::logic_error("The engine is already running");
    // Comes before the first `engineSystem`, since `adoptSystem` finds the runtime through
    // `current`.
    setRunning(this);
    onMainThread = true;
    Time::clocks = {};
    engineSystem<Lifecycle>();
    engineSystem<Scheduler>();
    engineSystem<SceneDirector>();
}

Runtime::~Runtime() {
    quit();
    while (!systems_.empty()) {
        // Off the list, but still reachable through its instance pointer while its destructor
        // runs. A system that the destructor brings to life is appended and goes in a later round.
        OwnedSystem last = std::move(systems_.back());
        systems_.pop_back();
        last.system.reset();
        *last.instance = nullptr;
    }
    RuntimeScoped::forgetAll();
    // From here on `post` adds nothing, so no action is left over for a later runtime once the
    // list is dropped, uncalled, below.
    setRunning(nullptr);
    takePosted();
}

Runtime& Runtime::current() {
    if (!running)
        throw std::logic_error("The engine is not running");
    return *running;
}

bool Runtime::isMainThread() {
    return onMainThread;
}

void Runtime::post(Delegate<> action) {
    const std::lock_guard lock(postMutex);
    if (running)
        posted.push_back(std::move(action));
}

template <class... Args>
void Runtime::runSystems(void (System::*phase)(Args...), Args... args) {
    // By index: a system may bring another to life.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        // Refers to the system itself, not to its list entry, which moves if the vector grows
        // during the call.
        System& system = *systems_[i].system;
        try {
            (system.*phase)(args...);
        } catch (...) {
            Log::caughtException(readableName(typeid(system)));
        }
    }
}

template <class Hook, class... Args>
void Runtime::broadcast(Hook hook, Args... args) {
    for (Component* component : engineSystem<Lifecycle>().awakeComponents())
        if (!component->isDestroyed())
            component->guard([&] { (component->*hook)(args...); });
}

void Runtime::start(const std::string& firstScene, const EntryPoints& entryPoints) {
    // Checked first, as `buildFirstScene` would otherwise fail on the index -1 only after the
    // entry points had run.
    if (Scene::indexOf(firstScene) < 0)
        throw std::invalid_argument(fmt::format("There is no scene \"{}\"", firstScene));
    SceneDirector& director = engineSystem<SceneDirector>();
    director.nameFirstScene(firstScene);
    for (const auto& entryPoint : entryPoints.beforeScene)
        guarded("an entry point", entryPoint);
    director.buildFirstScene();
    for (const auto& entryPoint : entryPoints.afterScene)
        guarded("an entry point", entryPoint);
}

void Runtime::runFrame(float realSeconds) {
    Lifecycle& lifecycle = engineSystem<Lifecycle>();
    Scheduler& scheduler = engineSystem<Scheduler>();

    // Scenes change before anything else, so that a new one has started by the time it is first drawn or touched.
    engineSystem<SceneDirector>().runOperations();
    Time::beginFrame(realSeconds);
    for (const Delegate<>& action : takePosted())
        guarded("a posted call", action);
    runSystems(&System::pollInput);
    runSystems(&System::dispatchInput);
    lifecycle.runStarts();
    runPhysicsSteps();
    lifecycle.runUpdates();
    scheduler.run(Scheduler::Pass::Frame);
    runSystems(&System::animate);
    lifecycle.runStarts();
    lifecycle.runLateUpdates();
    runSystems(&System::prepareOutput);
    runSystems(&System::draw);
    scheduler.run(Scheduler::Pass::EndOfFrame);
    lifecycle.finishFrame();
}

void Runtime::runPhysicsSteps() {
    Lifecycle& lifecycle = engineSystem<Lifecycle>();
    while (Time::beginStep()) {
        lifecycle.runPhysicsSteps();
        runSystems(&System::simulate, Time::delta());
        engineSystem<Scheduler>().run(Scheduler::Pass::PhysicsStep);
        Time::endStep();
        lifecycle.runStarts();
    }
    runSystems(&System::afterSteps);
}

void Runtime::setFocus(bool focused) {
    // Hooks run only on a change: `focused_` begins true, so a first `setFocus(true)` calls none.
    if (std::exchange(focused_, focused) != focused)
        broadcast(&Component::onFocus, focused);
}

void Runtime::setPaused(bool paused) {
    if (std::exchange(paused_, paused) != paused)
        broadcast(&Component::onPause, paused);
}

void Runtime::quit() {
    // Set before the hooks run, so that a hook that quits again, or the destructor later, returns
    // here.
    if (std::exchange(quitting_, true))
        return;
    broadcast(&Component::onQuit);
    engineSystem<SceneDirector>().destroyEverything();
    runSystems(&System::shutDown);
}

} // namespace engine
