#pragma once

#include "engine/core/scene.hpp"
#include "engine/core/system.hpp"

#include <deque>

namespace engine {

/// The state behind `Scene`'s static functions. Inside the core only.
class SceneDirector : public System {
public:
    SceneDirector();

    /// Gives the empty scene that the engine starts with its name, and later its content.
    void nameFirstScene(std::string name) { active_->name_ = std::move(name); }
    void buildFirstScene() { build(*active_, LoadMode::Single); }
    /// Carries out the loads and unloads that were asked for before this call.
    void runOperations();
    void destroyEverything();

private:
    friend class Scene;

    struct Definition {
        std::string name;
        std::function<void()> build;
    };

    struct Request {
        std::string name;
        std::optional<LoadMode> mode; ///< None for an unload.
        std::shared_ptr<SceneOperation> operation;
    };

    std::shared_ptr<SceneOperation> request(std::string_view name, std::optional<LoadMode> mode);
    Scene& addScene(std::string name);
    void load(const std::string& name, LoadMode mode);
    void build(Scene& scene, LoadMode mode);
    void unload(Scene& scene);
    void activate(Scene& scene);
    static void empty(Scene& scene);

    std::vector<Definition> definitions_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    Scene persistent_{"Persistent"};
    Scene* active_ = nullptr;
    std::deque<Request> requests_;
    double loadTime_ = 0;
    Event<Scene*, Scene&> activeChanged_;
    Event<Scene&, LoadMode> sceneLoaded_;
    Event<Scene&> sceneUnloaded_;
};

} // namespace engine
