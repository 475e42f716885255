/*
 * Builds trees by running a prefab's function on a fresh root inside `assemble`. The other ways to
 * instantiate wrap that in an `assemble` of their own, so their poses and extra components are
 * also in place before the outermost call lets hooks run.
 */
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
            // Removes the half-built tree before the exception travels on.
            root.destroyNow();
            throw;
        }
        // The built pose becomes an offset: a root left at x = 1 under an unrotated, unscaled
        // parent at x = 5 ends at x = 6.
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

Object& Prefab::instantiateKept(const std::shared_ptr<const Prefab>& prefab, Transform* parent) {
    if (!prefab)
        throw std::logic_error("Cannot instantiate a missing prefab");
    Object* root = nullptr;
    assemble([&] {
        root = &prefab->instantiate(parent);
        root->add<KeptPrefab>().prefab = prefab;
    });
    return *root;
}

Object* Prefab::again(const Object& made, Transform* parent) {
    const KeptPrefab* kept = made.get<KeptPrefab>();
    if (!kept || !kept->prefab)
        return nullptr;
    Object* copy = nullptr;
    assemble([&] {
        copy = &instantiateKept(kept->prefab, parent);
        copy->transform().setPose(made.transform().pose());
        copy->transform().setLocalScale(made.transform().localScale());
    });
    return copy;
}

} // namespace engine
