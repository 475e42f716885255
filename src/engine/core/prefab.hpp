#pragma once

#include "engine/core/object.hpp"

namespace engine {

/// A template for a tree of objects: a function that builds it under a fresh root at the origin. Hooks are held back
/// until the tree is whole, parented and posed, and then run inside `instantiate`.
struct Prefab {
    std::string name;
    std::function<void(Object& root)> build;

    explicit operator bool() const { return build != nullptr; }

    /// The root keeps the local pose that `build` gave it. An empty prefab throws.
    Object& instantiate(Transform* parent = nullptr) const;
    /// The root is put at a pose in the world.
    Object& instantiate(const Pose& pose, Transform* parent = nullptr) const;
};

} // namespace engine
