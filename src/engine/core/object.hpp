#pragma once

#include "engine/core/component.hpp"
#include "engine/core/function_ref.hpp"
#include "engine/core/transform.hpp"

#include <string>
#include <vector>

namespace engine {

class Scene;

/// Whether a search looks at inactive objects below or above the one it starts from.
enum class Inactive { Skip, Include };

/// A set of the 32 layers, one bit each.
using LayerMask = std::uint32_t;
inline constexpr LayerMask allLayers = ~0u;

constexpr LayerMask layerMask(std::same_as<int> auto... layers) {
    return (0u | ... | (1u << layers));
}

/// Runs `build` with all hooks held back; then the components that it added are created and enabled one by one, in
/// the order they were added. Inside another such call, they wait for the outer one.
void assemble(FunctionRef<void()> build);

/// A named thing in a scene: a transform and its components. The engine owns it; keep it in a `Ref`.
class Object final : public Tracked {
public:
    std::string name;
    std::string tag;

    /// A new root of the active scene.
    static Object& create(std::string name = {});
    /// A new last child, at this object's pose and on its layer.
    Object& addChild(std::string childName = {});

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Object* parent() const { return transform_.parent() ? &transform_.parent()->object() : nullptr; }
    Scene& scene() const;
    /// Makes it a root that no scene load destroys.
    void keepAcrossScenes();

    int layer() const { return layer_; }
    void setLayer(int layer);
    void setLayerWithChildren(int layer);

    bool isActive() const { return active_; }
    /// Active, and so are all its ancestors.
    bool isActiveInHierarchy() const { return activeInHierarchy_; }
    /// Runs the hooks of everything that this wakes or stops inside the call.
    void setActive(bool active);

    /// Destroys it, with the children it has then, at the end of the frame in which `delay` game seconds have passed.
    void destroy(float delay = 0);
    /// Destroys it inside the call. Its memory lasts to the end of the frame, so its own components may do this.
    void destroyNow();

    /// Outside a prefab, a scene's builder or `assemble`, the component is created and enabled inside this call.
    template <std::derived_from<Component> T, class... Args>
    T& add(Args&&... args) {
        return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T>
    T& getOrAdd() {
        T* existing = get<T>();
        return existing ? *existing : add<T>();
    }

    // Searches match subclasses and interfaces, go depth first, and include this object whether it is active or not.
    template <class T>
    T* get() const {
        return dynamic_cast<T*>(search(Reach::Self, Inactive::Include, isA<T>));
    }
    template <class T>
    T* getInChildren(Inactive inactive = Inactive::Skip) const {
        return dynamic_cast<T*>(search(Reach::Children, inactive, isA<T>));
    }
    template <class T>
    T* getInParents(Inactive inactive = Inactive::Skip) const {
        return dynamic_cast<T*>(search(Reach::Parents, inactive, isA<T>));
    }
    /// Like `get`, but a missing component is an exception.
    template <class T>
    T& require() const {
        T* found = get<T>();
        if (!found)
            throwMissing(typeid(T));
        return *found;
    }
    template <class T>
    std::vector<T*> getAll() const {
        return collect<T>(Reach::Self, Inactive::Include);
    }
    template <class T>
    std::vector<T*> getAllInChildren(Inactive inactive = Inactive::Skip) const {
        return collect<T>(Reach::Children, inactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // These walk every loaded scene: not for each frame.
    template <class T>
    static T* findAny(Inactive inactive = Inactive::Skip) {
        return dynamic_cast<T*>(searchEverywhere(inactive, isA<T>));
    }
    template <class T>
    static std::vector<T*> findAll(Inactive inactive = Inactive::Skip) {
        std::vector<T*> found;
        searchEverywhere(inactive, collectInto(found));
        return found;
    }
    static Object* findByName(std::string_view name, Inactive inactive = Inactive::Skip);
    static std::vector<Object*> findByTag(std::string_view tag, Inactive inactive = Inactive::Skip);
    /// How many objects exist.
    static std::size_t count();

private:
    friend class Lifecycle;
    friend class Scene;
    friend class Transform;

    enum class Reach { Self, Children, Parents };
    using Match = FunctionRef<bool(Component&)>;

    template <class T>
    static constexpr auto isA = [](Component& component) { return dynamic_cast<T*>(&component) != nullptr; };

    template <class T>
    static auto collectInto(std::vector<T*>& found) {
        return [&found](Component& component) {
            if (T* match = dynamic_cast<T*>(&component))
                found.push_back(match);
            return false;
        };
    }
    template <class T>
    std::vector<T*> collect(Reach reach, Inactive inactive) const {
        std::vector<T*> found;
        search(reach, inactive, collectInto(found));
        return found;
    }

    explicit Object(std::string name) : name(std::move(name)) {}

    Component& attach(std::unique_ptr<Component> component);
    Component* search(Reach reach, Inactive inactive, Match match) const;
    static Component* searchEverywhere(Inactive inactive, Match match);
    [[noreturn]] void throwMissing(const std::type_info& type) const;

    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr; ///< Meaningful on a root.
    int layer_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool doomed_ = false; ///< To be destroyed at the end of the frame.
    bool dying_ = false;  ///< Its destruction has begun.
};

} // namespace engine
