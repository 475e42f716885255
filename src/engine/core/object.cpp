/*
 * Passes creation, activity changes and destruction to the Lifecycle system, and searches the
 * scenes by walking their transform trees. Components are stored and linked here first, and only
 * then announced to Lifecycle. Component searches stop at the first match that the callback
 * accepts, so a callback that returns false for everything visits all that is in reach; the
 * header's collecting templates rely on this. Once an object is dying, it refuses new children and
 * components with an exception and ignores activity changes.
 */
#include "engine/core/object.hpp"

#include "engine/core/lifecycle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"

namespace engine {
namespace {

bool isSearched(const Object& object, Inactive inactive) {
    return inactive == Inactive::Include || object.isActive();
}

// Appends matches depth first, a parent before its children. Skipping an inactive object skips its
// whole subtree, so an active child below it is not found either.
void collectObjects(const std::vector<Transform*>& level, Inactive inactive, FunctionRef<bool(Object&)> match,
                    std::vector<Object*>& found) {
    for (Transform* transform : level) {
        if (!isSearched(transform->object(), inactive))
            continue;
        if (match(transform->object()))
            found.push_back(&transform->object());
        collectObjects(transform->children(), inactive, match, found);
    }
}

std::vector<Object*> findObjects(Inactive inactive, FunctionRef<bool(Object&)> match) {
    std::vector<Object*> found;
    for (const Scene* scene : Scene::all())
        collectObjects(scene->roots(), inactive, match, found);
    return found;
}

} // namespace

void assemble(FunctionRef<void()> build) {
    engineSystem<Lifecycle>().assemble(build);
}

Object& Object::create(std::string name) {
    return engineSystem<Lifecycle>().createObject(std::move(name), Scene::active(), nullptr);
}

Object& Object::addChild(std::string childName) {
    if (dying_)
        throw std::logic_error(fmt::format("Cannot add a child to \"{}\": it is being destroyed", name));
    return engineSystem<Lifecycle>().createObject(std::move(childName), scene(), this);
}

// Climbs to the root, since `scene_` is only meaningful there.
Scene& Object::scene() const {
    return parent() ? parent()->scene() : *scene_;
}

void Object::keepAcrossScenes() {
    Scene::persistent().adopt(*this);
}

void Object::setLayer(int layer) {
    // Layers are bit positions in a 32-bit `LayerMask`, so 31 is the highest that can be shifted
    // into one.
    if (layer < 0 || layer > 31)
        throw std::out_of_range(fmt::format("There is no layer {}", layer));
    // The new layer is stored before the hook runs. Setting layer 3 on an object already on 3
    // notifies nobody.
    if (std::exchange(layer_, layer) != layer)
        Lifecycle::notify(*this, &Component::onLayerChanged);
}

void Object::setLayerWithChildren(int layer) {
    setLayer(layer);
    for (Transform* child : transform_.children())
        child->object().setLayerWithChildren(layer);
}

void Object::setActive(bool active) {
    // The dying test comes first, so that `active_` is not even written once destruction has
    // begun.
    if (!dying_ && std::exchange(active_, active) != active)
        engineSystem<Lifecycle>().refreshActivity(*this);
}

void Object::destroy(float delay) {
    engineSystem<Lifecycle>().destroyLater(*this, delay);
}

void Object::destroyNow() {
    engineSystem<Lifecycle>().destroyNow(*this);
}

Component& Object::attach(std::unique_ptr<Component> component) {
    if (dying_)
        throw std::logic_error(fmt::format("Cannot add a component to \"{}\": it is being destroyed", name));
    // The vector holds pointers, so this reference stays good when later components make it grow.
    Component& added = *components_.emplace_back(std::move(component));
    added.object_ = this;
    added.transform_ = &transform_;
    // Comes after both links are set, because hooks may run inside this call and use them.
    engineSystem<Lifecycle>().added(added);
    return added;
}

Component* Object::search(Reach reach, Inactive inactive, Match match) const {
    for (const auto& component : components_)
        if (match(*component))
            return component.get();

    if (reach == Reach::Children) {
        for (const Transform* child : transform_.children())
            if (isSearched(child->object(), inactive))
                if (Component* found = child->object().search(reach, inactive, match))
                    return found;
    } else if (reach == Reach::Parents) {
        // Finds the nearest ancestor that may be searched, and the recursion climbs on from there.
        // An inactive parent is passed over without ending the climb: with C under inactive B
        // under active A, a skipping search from C tests C, then A.
        for (const Object* above = parent(); above; above = above->parent())
            if (isSearched(*above, inactive))
                return above->search(reach, inactive, match);
    }
    return nullptr;
}

Component* Object::searchEverywhere(Inactive inactive, Match match) {
    for (const Scene* scene : Scene::all())
        for (const Transform* root : scene->roots())
            if (isSearched(root->object(), inactive))
                if (Component* found = root->object().search(Reach::Children, inactive, match))
                    return found;
    return nullptr;
}

Object* Object::findByName(std::string_view name, Inactive inactive) {
    // Walks every scene even when the first object matches.
    const std::vector<Object*> found = findObjects(inactive, [name](Object& object) { return object.name == name; });
    return found.empty() ? nullptr : found.front();
}

std::vector<Object*> Object::findByTag(std::string_view tag, Inactive inactive) {
    return findObjects(inactive, [tag](Object& object) { return object.tag == tag; });
}

std::size_t Object::count() {
    return engineSystem<Lifecycle>().objectCount();
}

void Object::throwMissing(const std::type_info& type) const {
    throw std::logic_error(fmt::format("\"{}\" has no {}", name, readableName(type)));
}

} // namespace engine
