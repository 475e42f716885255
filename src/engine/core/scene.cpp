/*
 * Gives access by name to the scenes that the `SceneDirector` holds. Definitions, lookups and
 * empty scenes take effect at once, while loads and unloads only join the director's queue and are
 * carried out by its `runOperations`. All of the static functions need a running engine, since
 * they reach the director through `engineSystem`.
 */
#include "engine/core/scene.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_director.hpp"
#include "engine/core/time.hpp"

namespace engine {
namespace {

SceneDirector& director() {
    return engineSystem<SceneDirector>();
}

} // namespace

void Scene::adopt(Object& object) {
    if (object.dying_)
        return;
    object.transform().setParent(nullptr);
    // Taken out before it is added, so an object that is already a root here moves to the end:
    // adopting A in A, B, C gives B, C, A.
    std::erase(object.scene_->roots_, &object.transform());
    object.scene_ = this;
    roots_.push_back(&object.transform());
}

void Scene::define(std::string name, std::function<void()> build) {
    if (const int index = indexOf(name); index >= 0)
        director().definitions_[index].build = std::move(build);
    else
        director().definitions_.push_back({std::move(name), std::move(build)});
}

std::vector<std::string> Scene::definedNames() {
    std::vector<std::string> names;
    for (const auto& definition : director().definitions_)
        names.push_back(definition.name);
    return names;
}

int Scene::indexOf(std::string_view name) {
    const auto& definitions = director().definitions_;
    const auto found = std::ranges::find(definitions, name, &SceneDirector::Definition::name);
    return found == definitions.end() ? -1 : static_cast<int>(found - definitions.begin());
}

Scene& Scene::active() {
    return *director().active_;
}

void Scene::setActive(Scene& scene) {
    // A single load empties the active scene, which would destroy the kept objects if it were the
    // persistent one.
    if (&scene != &persistent())
        director().activate(scene);
}

Scene& Scene::persistent() {
    return director().persistent_;
}

// If a scene is loaded twice, the earlier one is found; the persistent scene is not searched.
Scene* Scene::find(std::string_view name) {
    for (const auto& scene : director().loaded_)
        if (scene->name_ == name)
            return scene.get();
    return nullptr;
}

std::vector<Scene*> Scene::all() {
    std::vector<Scene*> scenes;
    for (const auto& scene : director().loaded_)
        scenes.push_back(scene.get());
    scenes.push_back(&persistent());
    return scenes;
}

Scene& Scene::createEmpty(std::string name) {
    return director().addScene(std::move(name));
}

float Scene::timeSinceLoad() {
    // Subtracted as doubles, so that a long game loses no precision before the result is narrowed.
    return static_cast<float>(std::max(0.0, Time::now() - director().loadTime_));
}

void Scene::load(std::string_view name, LoadMode mode) {
    // Marked ready in advance, so that the next `runOperations` loads it instead of only making it
    // ready.
    if (const auto operation = loadAsync(name, mode))
        operation->progress = SceneOperation::readyProgress;
}

std::shared_ptr<SceneOperation> Scene::loadAsync(std::string_view name, LoadMode mode) {
    if (indexOf(name) >= 0)
        return director().request(name, mode);
    Log::error("There is no scene \"{}\"", name);
    return nullptr;
}

std::shared_ptr<SceneOperation> Scene::unload(std::string_view name) {
    // `runOperations` checks both conditions again, as operations ahead in the queue may change
    // them.
    return find(name) && director().loaded_.size() > 1 ? director().request(name, std::nullopt) : nullptr;
}

Event<Scene*, Scene&>& Scene::activeChanged() {
    return director().activeChanged_;
}

Event<Scene&, LoadMode>& Scene::loaded() {
    return director().sceneLoaded_;
}

Event<Scene&>& Scene::unloaded() {
    return director().sceneUnloaded_;
}

} // namespace engine
