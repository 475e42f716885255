#pragma once

#include "engine/core/object.hpp"
#include "engine/core/system.hpp"

#include <unordered_map>

namespace engine {

/// Owns the objects and decides when their components' hooks run. Inside the core only.
///
/// Nothing is freed before `finishFrame`, so the plain pointers in its lists survive whatever a hook does.
class Lifecycle : public System {
public:
    Object& createObject(std::string name, Scene& scene, Object* parent);
    std::size_t objectCount() const { return objects_.size(); }

    void assemble(FunctionRef<void()> build);
    void added(Component& component);
    /// Runs the create, enable or disable hook that the component's state now calls for.
    void refresh(Component& component);
    void refreshActivity(Object& object);
    void reparented(Object& object, Transform* oldParent);
    /// Calls a hook on the object's running components.
    static void notify(Object& object, void (Component::*hook)());
    /// Every created component on an active object, in hook order.
    std::vector<Component*> awakeComponents() const;

    void runStarts();
    void runPhysicsSteps() { run(physicsSteps_); }
    void runUpdates() { run(updates_); }
    void runLateUpdates() { run(lateUpdates_); }

    void destroyLater(Object& object, float delay);
    void destroyLater(Component& component);
    void destroyNow(Object& object) { destroyNow(std::vector{&object.transform()}); }
    /// Destroys several trees as one: all are disabled before the first `onDestroy`.
    void destroyNow(std::vector<Transform*> roots);
    void destroyNow(Component& component);
    /// Destroys what is due and frees the dead.
    void finishFrame();

private:
    struct HookList {
        Component::Hook hook;
        void (Component::*call)();
        std::vector<Component*> components = {}; ///< In hook order.
        std::vector<Component*> arrivals = {};   ///< They join at the next run.
    };

    struct DoomedObject {
        Ref<Object> object;
        double due;
    };

    static bool runsBefore(const Component* a, const Component* b);
    static void propagateActivity(Object& object, std::vector<Component*>& affected);
    static void announceNewParent(Object& object);
    void releaseHeld();
    void enable(Component& component);
    void list(Component& component);
    static void run(HookList& list);
    static void prune(HookList& list);
    void callDestroyHook(Component& component);
    void bury(Object& object);
    void destroyDoomed();
    void freeDead();

    std::unordered_map<const Object*, std::unique_ptr<Object>> objects_;
    int assemblyDepth_ = 0;
    std::vector<Component*> held_;
    std::vector<Component*> pendingStarts_;
    HookList physicsSteps_{Component::PhysicsStep, &Component::onPhysicsStep};
    HookList updates_{Component::Update, &Component::onUpdate};
    HookList lateUpdates_{Component::LateUpdate, &Component::onLateUpdate};
    std::vector<DoomedObject> doomedObjects_;
    std::vector<Ref<Component>> doomedComponents_;
    std::vector<std::unique_ptr<Object>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
};

} // namespace engine
