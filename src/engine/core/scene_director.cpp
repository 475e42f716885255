/*
 * Keeps the defined and loaded scenes and carries out the queued changes to them. `runOperations`
 * takes requests from the front and passes them to `load` or `unload`; `load` clears away old
 * scenes where needed and leaves the new one to `build`, which runs its builder and then tells the
 * listeners. `active_` points into `loaded_`, so another scene has to take over before the active
 * one is freed.
 */
#include "engine/core/scene_director.hpp"

#include "engine/core/lifecycle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace engine {

SceneDirector::SceneDirector() {
    // Uses the member directly: `Scene`'s static functions would ask for a director while this one
    // is not yet registered, and so make another.
    active_ = &addScene("");
}

Scene& SceneDirector::addScene(std::string name) {
    return *loaded_.emplace_back(new Scene(std::move(name)));
}

std::shared_ptr<SceneOperation> SceneDirector::request(std::string_view name, std::optional<LoadMode> mode) {
    return requests_.emplace_back(std::string(name), mode, std::make_shared<SceneOperation>()).operation;
}

void SceneDirector::runOperations() {
    for (std::size_t left = requests_.size(); left > 0; --left) {
        // A copy, since the entry is popped before the work begins, and that work may queue more
        // requests.
        const Request request = requests_.front();
        SceneOperation& operation = *request.operation;
        // An async load takes two calls: the first raises `progress` from 0 to 0.9 and returns,
        // the second finds 0.9 and loads. Returning also keeps later requests behind it.
        const bool wasReady = std::exchange(operation.progress, operation.readyProgress) == operation.readyProgress;
        if (request.mode && (!wasReady || !operation.allowActivation))
            return;
        requests_.pop_front();

        if (request.mode)
            load(request.name, *request.mode);
        else if (Scene* scene = Scene::find(request.name); scene && loaded_.size() > 1)
            unload(*scene);
        // An unload that found its scene gone, or the only one left, still counts as done.
        operation.progress = 1;
        operation.done = true;
        guarded("a scene operation's listener", [&] { operation.completed.raise(); });
    }
}

void SceneDirector::load(const std::string& name, LoadMode mode) {
    if (mode == LoadMode::Additive) {
        build(addScene(name), mode);
        return;
    }
    // The old scene stays the active one while its objects say goodbye.
    while (loaded_.size() > 1)
        unload(loaded_.back().get() != active_ ? *loaded_.back() : *loaded_.front());
    empty(*active_);
    guarded("a scene listener", [&] { sceneUnloaded_.raise(*active_); });
    // The last words of kept objects that are doomed may still add to it.
    do {
        empty(*active_);
        engineSystem<Lifecycle>().finishFrame();
    } while (!active_->roots_.empty());
    loaded_.clear();
    active_ = &addScene(name);
    build(*active_, mode);
}

void SceneDirector::build(Scene& scene, LoadMode mode) {
    if (mode == LoadMode::Single)
        loadTime_ = Time::now();
    // Copied, because a builder that defines scenes may move the definitions or replace itself
    // while it runs.
    const std::function<void()> buildScene = definitions_.at(scene.index()).build;
    assemble([&] {
        // New roots join the active scene, so this one stands in while it is built. An additive
        // load thus leaves the active scene as it was.
        Scene* const wasActive = std::exchange(active_, &scene);
        guarded(fmt::format("building the scene \"{}\"", scene.name()), buildScene);
        active_ = wasActive;
    });
    if (mode == LoadMode::Single)
        guarded("a scene listener", [&] { activeChanged_.raise(nullptr, scene); });
    guarded("a scene listener", [&] { sceneLoaded_.raise(scene, mode); });
}

void SceneDirector::unload(Scene& scene) {
    // The first scene takes over, or the last if the first is going: with A, B, C loaded, an
    // active B gives way to A, and an active A to C.
    if (&scene == active_)
        activate(loaded_.front().get() != &scene ? *loaded_.front() : *loaded_.back());
    empty(scene);
    guarded("a scene listener", [&] { sceneUnloaded_.raise(scene); });
    std::erase_if(loaded_, [&](const auto& loaded) { return loaded.get() == &scene; });
}

void SceneDirector::activate(Scene& scene) {
    if (Scene* previous = std::exchange(active_, &scene); previous != &scene)
        guarded("a scene listener", [&] { activeChanged_.raise(previous, scene); });
}

void SceneDirector::empty(Scene& scene) {
    // Destroy hooks may make new objects.
    while (!scene.roots_.empty())
        engineSystem<Lifecycle>().destroyNow(scene.roots_);
}

void SceneDirector::destroyEverything() {
    // Counts objects rather than roots of one scene, as a destroy hook may add to a scene that was
    // already emptied.
    while (Object::count() > 0)
        for (Scene* scene : Scene::all())
            empty(*scene);
    engineSystem<Lifecycle>().finishFrame();
}

} // namespace engine
