#pragma once

#include "engine/core/object.hpp"

namespace engine {

enum class LoadMode { Single, Additive };

/// A scene load or unload under way. Scenes change only between two frames, in the order asked.
struct SceneOperation {
    static constexpr float readyProgress = 0.9f;

    float progress = 0;          ///< Rests at `readyProgress` while activation is held; 1 when done.
    bool allowActivation = true; ///< Holding one operation back holds those after it too.
    bool done = false;
    Event<> completed;
};

/// A set of root objects that are built and destroyed together. The static functions manage the loaded ones.
class Scene final : public Tracked {
public:
    const std::string& name() const { return name_; }
    /// Its place among the defined scenes; -1 for one made at run time.
    int index() const { return indexOf(name_); }
    const std::vector<Transform*>& roots() const { return roots_; }
    /// Makes `object` one of its roots.
    void adopt(Object& object);

    /// Says how to build a scene. `build` makes its roots with `Object::create`, with hooks held back until it returns.
    /// Defining a name again replaces the builder and keeps the index.
    static void define(std::string name, std::function<void()> build);
    static std::vector<std::string> definedNames();
    static int indexOf(std::string_view name);

    /// The scene that new root objects join.
    static Scene& active();
    static void setActive(Scene& scene);
    /// Holds the objects that are kept across loads.
    static Scene& persistent();
    /// The loaded scene of that name, or null.
    static Scene* find(std::string_view name);
    /// The loaded scenes, then the persistent one.
    static std::vector<Scene*> all();
    /// Adds an empty scene at once.
    static Scene& createEmpty(std::string name);
    /// Game seconds since the last single load.
    static float timeSinceLoad();

    /// Loads before the next frame; a single load destroys the loaded scenes first. An unknown scene is an error.
    static void load(std::string_view name, LoadMode mode = LoadMode::Single);
    /// Is ready in the next frame, and loads before a later one. An unknown scene is an error and gives null.
    static std::shared_ptr<SceneOperation> loadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    /// Null if it is not loaded, or is the only scene.
    static std::shared_ptr<SceneOperation> unload(std::string_view name);

    /// After the new scene's create and enable hooks and before its starts. The previous scene is null if it is gone.
    static Event<Scene* /*previous*/, Scene& /*current*/>& activeChanged();
    /// After `activeChanged`.
    static Event<Scene&, LoadMode>& loaded();
    static Event<Scene&>& unloaded();

private:
    friend class SceneDirector;
    friend class Transform;

    explicit Scene(std::string name) : name_(std::move(name)) {}

    std::string name_;
    std::vector<Transform*> roots_;
};

} // namespace engine
