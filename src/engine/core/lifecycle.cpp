/*
 * Takes components from their addition to their freeing and calls their hooks on the way. New ones
 * reach `refresh`, which compares stage and flags with the object's activity and runs whichever of
 * create, enable or disable is due. An enabled component waits in `pendingStarts_` until
 * `runStarts` passes it to the lists that `run` walks. Destruction has two halves: `destroyNow`
 * runs the last hooks and parks the memory, and `finishFrame` frees it. `finishFrame` erases from
 * those lists, so it must not be called from inside a hook.
 */
#include "engine/core/lifecycle.hpp"

#include "engine/core/scheduler.hpp"
#include "engine/core/time.hpp"

namespace engine {
namespace {

void collectTree(Object& object, std::vector<Object*>& objects) {
    objects.push_back(&object);
    for (Transform* child : object.transform().children())
        collectTree(child->object(), objects);
}

} // namespace

// Equal priorities fall back to the instance id: (-1000, 9) comes before (0, 3), which comes
// before (0, 7). The lists are merged on the assumption that they are still sorted this way.
bool Lifecycle::runsBefore(const Component* a, const Component* b) {
    return std::pair(a->priority(), a->instanceId()) < std::pair(b->priority(), b->instanceId());
}

Object& Lifecycle::createObject(std::string name, Scene& scene, Object* parent) {
    std::unique_ptr<Object> owned(new Object(std::move(name)));
    Object& object = *owned;
    // The address is the key, so that `bury` can find the owner from a plain reference.
    objects_.emplace(&object, std::move(owned));
    object.scene_ = &scene;
    object.transform_.parent_ = parent ? &parent->transform_ : nullptr;
    object.transform_.siblings().push_back(&object.transform_);
    if (parent) {
        object.layer_ = parent->layer_;
        object.activeInHierarchy_ = parent->activeInHierarchy_;
        notify(*parent, &Component::onChildrenChanged);
    }
    return object;
}

// Calls may nest, and only the outermost one releases. If `build` throws, what was added so far is
// still released, so that the depth is right again and nothing stays held.
void Lifecycle::assemble(FunctionRef<void()> build) {
    ++assemblyDepth_;
    try {
        build();
    } catch (...) {
        releaseHeld();
        throw;
    }
    releaseHeld();
}

void Lifecycle::releaseHeld() {
    if (--assemblyDepth_ > 0)
        return;
    // Taken out first, because the hooks below may assemble more and fill `held_` again.
    std::vector<Component*> components = std::exchange(held_, {});
    std::ranges::sort(components, runsBefore);
    // All are let go first: a hook that activates an object must wake its components inside that call.
    for (Component* component : components)
        if (component->stage_ == Component::Stage::Held)
            component->stage_ = Component::Stage::New;
    // One destroyed during the build is `Dying` and gets no hook here. One already woken by an
    // earlier hook passes through unchanged.
    for (Component* component : components)
        refresh(*component);
}

void Lifecycle::added(Component& component) {
    if (assemblyDepth_ > 0) {
        held_.push_back(&component);
        return;
    }
    component.stage_ = Component::Stage::New;
    refresh(component);
}

// Acts on the difference between the present state and the wanted one, so a repeated call does
// nothing. During `onCreate` the stage is `Creating`, so a nested call runs no hook; a component
// that disables itself there never sees `onEnable`.
void Lifecycle::refresh(Component& component) {
    using Stage = Component::Stage;
    const Object& object = component.object();
    if (component.stage_ == Stage::New && object.activeInHierarchy_) {
        component.stage_ = Stage::Creating;
        component.guard([&] { component.onCreate(); });
        // `onCreate` may have destroyed its own component, and `Dying` must not be overwritten. If
        // it threw, the component still counts as created.
        if (component.stage_ == Stage::Creating)
            component.stage_ = Stage::Created;
    }

    const bool shouldRun = component.stage_ == Stage::Created && component.enabled_ && object.activeInHierarchy_;
    if (component.running_ && !shouldRun) {
        // Changed before the hook, so that a nested `refresh` does not disable it twice.
        component.running_ = false;
        component.guard([&] { component.onDisable(); });
    } else if (!component.running_ && shouldRun && !component.doomed_ && !object.doomed_) {
        enable(component);
    }
}

// A component disabled and enabled again before its start is queued twice; `runStarts` copes with
// that.
void Lifecycle::enable(Component& component) {
    component.running_ = true;
    if (component.started_)
        list(component);
    else
        pendingStarts_.push_back(&component);
    component.guard([&] { component.onEnable(); });
}

// Stops where the result is unchanged, since everything below depends on it. Activating a parent
// thus leaves the branch of a child with `active_` false alone.
void Lifecycle::propagateActivity(Object& object, std::vector<Component*>& affected) {
    const bool active = object.active_ && (!object.parent() || object.parent()->activeInHierarchy_);
    if (std::exchange(object.activeInHierarchy_, active) == active)
        return;
    for (const auto& component : object.components_) {
        affected.push_back(component.get());
        if (!active)
            component->stopAllRoutines();
    }
    for (Transform* child : object.transform_.children_)
        propagateActivity(child->object(), affected);
}

void Lifecycle::refreshActivity(Object& object) {
    std::vector<Component*> affected;
    propagateActivity(object, affected);
    // By now the flags of the whole tree are final, so the first hook already sees the new state
    // everywhere.
    std::ranges::sort(affected, runsBefore);
    for (Component* component : affected)
        refresh(*component);
}

void Lifecycle::notify(Object& object, void (Component::*hook)()) {
    // An index, because a hook may add components and so move the vector's storage.
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        if (Component& component = *object.components_[i]; component.running_)
            component.guard([&] { (component.*hook)(); });
}

void Lifecycle::announceNewParent(Object& object) {
    notify(object, &Component::onParentChanged);
    for (int i = 0; i < object.transform_.childCount(); ++i)
        announceNewParent(object.transform_.child(i).object());
}

void Lifecycle::reparented(Object& object, Transform* oldParent) {
    // Comes before the activity changes: components that the move puts to sleep still hear of the
    // new parent, those it wakes do not.
    announceNewParent(object);
    refreshActivity(object);
    for (Transform* parent : {oldParent, object.transform_.parent_})
        if (parent)
            notify(parent->object(), &Component::onChildrenChanged);
}

std::vector<Component*> Lifecycle::awakeComponents() const {
    std::vector<Component*> components = Object::findAll<Component>();
    std::erase_if(components,
                  [](const Component* component) { return component->stage_ != Component::Stage::Created; });
    std::ranges::sort(components, runsBefore);
    return components;
}

void Lifecycle::runStarts() {
    // `onStart` may enable further components, which then start within this same call.
    while (!pendingStarts_.empty()) {
        std::vector<Component*> starting = std::exchange(pendingStarts_, {});
        std::ranges::sort(starting, runsBefore);
        for (Component* component : starting) {
            // One that was disabled in the meantime keeps `started_` false and is queued again
            // when enabled. A second entry finds it true and is skipped.
            if (!component->running_ || std::exchange(component->started_, true))
                continue;
            list(*component);
            component->guard([&] { component->onStart(); });
        }
    }
}

void Lifecycle::list(Component& component) {
    for (HookList* list : {&physicsSteps_, &updates_, &lateUpdates_}) {
        // With `Update` (2) unused and `PhysicsStep` (1) listed the mask is 3, so only
        // `LateUpdate` (4) is added. It goes to `arrivals`, because `components` may be under
        // iteration.
        if ((component.unusedHooks_ | component.listedHooks_) & list->hook)
            continue;
        component.listedHooks_ |= list->hook;
        list->arrivals.push_back(&component);
    }
}

void Lifecycle::run(HookList& list) {
    if (!list.arrivals.empty()) {
        std::ranges::sort(list.arrivals, runsBefore);
        // Only the newcomers are sorted, then merged in: priorities -1000, 0 and an arrival of -5
        // give -1000, -5, 0.
        const auto first = list.components.insert(list.components.end(), list.arrivals.begin(), list.arrivals.end());
        std::ranges::inplace_merge(list.components, first, runsBefore);
        list.arrivals.clear();
    }

    bool anyIdle = false;
    for (Component* component : list.components) {
        if (component->running_)
            component->guard([&] { (component->*list.call)(); });
        anyIdle |= !component->running_ || (component->unusedHooks_ & list.hook);
    }
    if (anyIdle)
        prune(list);
}

void Lifecycle::prune(HookList& list) {
    const auto unlistIfIdle = [&list](Component* component) {
        const bool idle = !component->running_ || (component->unusedHooks_ & list.hook);
        // Clearing the bit lets `list` add the component again once it is enabled; an unused hook
        // stays out through its other bit.
        if (idle)
            component->listedHooks_ &= ~list.hook;
        return idle;
    };
    std::erase_if(list.components, unlistIfIdle);
    std::erase_if(list.arrivals, unlistIfIdle);
}

void Lifecycle::destroyLater(Object& object, float delay) {
    // A delay of 0 or less dooms at once, which also bars enabling. A delay of 2 at time 10 is due
    // at 12, and until then the object works normally.
    object.doomed_ |= !(delay > 0);
    doomedObjects_.push_back({object, delay > 0 ? Time::now() + delay : 0});
}

void Lifecycle::destroyLater(Component& component) {
    component.doomed_ = true;
    doomedComponents_.push_back(component);
}

void Lifecycle::callDestroyHook(Component& component) {
    using Stage = Component::Stage;
    // `Dying` makes `refresh` run `onDisable` if the component is running. The old stage decides
    // on `onDestroy`, which one still `New` or `Held` does not get.
    const Stage stage = std::exchange(component.stage_, Stage::Dying);
    component.stopAllRoutines();
    refresh(component);
    if (stage == Stage::Creating || stage == Stage::Created)
        component.guard([&] { component.onDestroy(); });
}

void Lifecycle::destroyNow(Component& component) {
    if (component.stage_ == Component::Stage::Dying || component.object().dying_)
        return;
    callDestroyHook(component);
    auto& siblings = component.object().components_;
    // Looked up only after the hooks, which may have changed the vector.
    const auto place = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
    component.expireRefs();
    deadComponents_.push_back(std::move(*place));
    siblings.erase(place);
}

void Lifecycle::destroyNow(std::vector<Transform*> roots) {
    std::erase_if(roots, [](const Transform* root) { return root->object().dying_; });
    std::vector<Object*> objects;
    for (Transform* root : roots)
        collectTree(root->object(), objects);
    // Drops objects already being destroyed, and duplicates where one root lies inside another's
    // tree.
    std::erase_if(objects, [](Object* object) { return std::exchange(object->dying_, true); });

    std::vector<Component*> components;
    for (Object* object : objects) {
        // Clearing the activity of every object first makes the `refresh` pass below disable them
        // all.
        object->active_ = object->activeInHierarchy_ = false;
        for (const auto& component : object->components_)
            components.push_back(component.get());
    }
    std::ranges::sort(components, runsBefore);
    for (Component* component : components)
        refresh(*component);
    for (Component* component : components)
        callDestroyHook(*component);

    for (Transform* root : roots) {
        std::erase(root->siblings(), root);
        if (root->parent_)
            notify(root->parent_->object(), &Component::onChildrenChanged);
    }
    for (Object* object : objects)
        bury(*object);
}

void Lifecycle::bury(Object& object) {
    for (const auto& component : object.components_)
        component->expireRefs();
    object.transform_.expireRefs();
    object.expireRefs();
    deadObjects_.push_back(std::move(objects_.extract(&object).mapped()));
}

void Lifecycle::destroyDoomed() {
    // Hooks may doom more, which then go in the same frame.
    const auto isDue = [](const DoomedObject& doomed) { return doomed.due <= Time::now() + timeTolerance; };
    while (!doomedComponents_.empty() || std::ranges::any_of(doomedObjects_, isDue)) {
        // The exchange leaves an empty list for hooks to add to while this one is walked.
        for (const Ref<Component>& component : std::exchange(doomedComponents_, {}))
            if (component)
                destroyNow(*component);
        for (const DoomedObject& doomed : std::exchange(doomedObjects_, {})) {
            if (doomed.object && isDue(doomed))
                destroyNow(*doomed.object);
            else if (doomed.object)
                doomedObjects_.push_back(doomed);
        }
    }
}

void Lifecycle::freeDead() {
    if (deadObjects_.empty() && deadComponents_.empty())
        return;
    // Destroyed components are no longer running, so pruning removes their pointers before the
    // memory goes.
    for (HookList* list : {&physicsSteps_, &updates_, &lateUpdates_})
        prune(*list);
    std::erase_if(pendingStarts_, [](const Component* component) { return component->isDestroyed(); });
    deadComponents_.clear();
    deadObjects_.clear();
}

void Lifecycle::finishFrame() {
    destroyDoomed();
    // Comes after the destruction, which stops routines, and before the memory of their components
    // is freed.
    engineSystem<Scheduler>().dropEndedRoutines();
    freeDead();
}

} // namespace engine
