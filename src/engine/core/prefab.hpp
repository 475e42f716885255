#pragma once

#include "engine/core/object.hpp"

#include <memory>

namespace engine {

/// A template for a tree of objects: a function that builds it under a fresh root at the origin. Hooks are held back
/// until the tree is whole, parented and posed, and then run inside `instantiate`.
///
/// The engine copies no object. Another object like one that a prefab built is that prefab run again: a tree made by
/// `instantiateKept` keeps its template on its root, and `again` runs it at the tree's present pose. Whatever happened
/// to the tree after it was built (components added, fields changed, children moved) is not carried over.
struct Prefab {
    std::string name;
    std::function<void(Object& root)> build;

    explicit operator bool() const { return build != nullptr; }

    /// The root keeps the local pose that `build` gave it. An empty prefab throws.
    Object& instantiate(Transform* parent = nullptr) const;
    /// The root is put at a pose in the world.
    Object& instantiate(const Pose& pose, Transform* parent = nullptr) const;

    /// Like `instantiate`, and the root keeps the template (shared, not copied) for `again`.
    static Object& instantiateKept(const std::shared_ptr<const Prefab>& prefab, Transform* parent = nullptr);
    /// The template that built `made` run again: the new root has `made`'s pose in the world and its local scale, and
    /// keeps the template too. Null when `made` keeps none.
    static Object* again(const Object& made, Transform* parent = nullptr);
};

/// The template that a tree was made from, on its root; only `Prefab::instantiateKept` adds it.
class KeptPrefab final : public Component {
public:
    std::shared_ptr<const Prefab> prefab;
};

} // namespace engine
