#include "engine/core/prefab.hpp"

namespace engine {

Object& Prefab::instantiate(Transform* parent) const {
    if (!build)
        throw std::logic_error("Cannot instantiate an empty prefab");
    Object& root = Object::create(name);
    assemble([&] {
        try {
            build(root);
        } catch (...) {
            root.destroyNow();
            throw;
        }
        root.transform().setParent(parent, Transform::Keep::LocalPose);
    });
    return root;
}

Object& Prefab::instantiate(const Pose& pose, Transform* parent) const {
    Object* root = nullptr;
    assemble([&] {
        root = &instantiate(parent);
        root->transform().setPose(pose);
    });
    return *root;
}

} // namespace engine
