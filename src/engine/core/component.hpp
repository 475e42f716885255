#pragma once

#include "engine/core/event.hpp"
#include "engine/core/routine.hpp"

#include <string>

namespace engine {

class Collider;
class Object;
class Transform;
struct Collision;

/// One piece of an object's data and behaviour. Override the hooks you need; the others cost nothing.
///
/// A constructor only sets fields: the object is not reachable before `onCreate`. Every hook, timer call and routine
/// step is an exception boundary. Hooks run in the order the components were added, lower `priority` first.
class Component : public Tracked {
public:
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    Transform& transform() const { return *transform_; }
    const std::string& name() const;

    bool isEnabled() const { return enabled_; }
    /// Runs `onEnable` or `onDisable` at once, if the object is active.
    void setEnabled(bool enabled);
    /// Between `onEnable` and `onDisable`: enabled, on an active object.
    bool isRunning() const { return running_; }

    /// Removes the component at the end of the frame.
    void destroy();
    /// Removes it inside the call. Its memory lasts to the end of the frame, so it may do this to itself.
    void destroyNow();

    /// Runs the routine to its first wait. It ends when the object is deactivated or the component destroyed, but not
    /// when the component is disabled. Starting one on an inactive object is an error.
    RoutineHandle startRoutine(Routine routine);
    /// The same for a coroutine lambda, whose captures are kept alive.
    RoutineHandle startRoutine(std::function<Routine()> body) { return startRoutine(Routine::from(std::move(body))); }
    void stopAllRoutines();

    // Timers count game time and keep to the physics clock: one fires in the first physics step that reaches it, so
    // that what it does falls between the same two steps at any frame rate (while the game's clock stands still, the
    // frame fires it). They run on while the object is inactive and end with the component. A delay of 0 means the
    // next timer pass: the frame's, or for one started by a timer of a step, that same step. `call` is a member
    // function, by which the timer can be cancelled, or a lambda.
    void callAfter(float delay, auto call) { addTimer(bind(std::move(call)), delay, 0); }
    /// Fires as often as it is due, also several times in a frame.
    void callEvery(float period, auto call, float firstDelay = 0) {
        addTimer(bind(std::move(call)), firstDelay, period);
    }
    template <class Self>
    void cancelCall(void (Self::*call)()) {
        cancelTimers(bind(call));
    }
    /// For a call that is restarted often: one bound ahead, then given to `callEvery`, spares an allocation each time.
    void cancelCall(const Delegate<>& call) { cancelTimers(call); }
    void cancelAllCalls() { cancelTimers({}); }
    template <class Self>
    bool isCallPending(void (Self::*call)()) {
        return hasTimer(bind(call));
    }

    /// An exception boundary that names this component in the log. False if `action` threw.
    bool guard(auto&& action) const {
        try {
            action();
            return true;
        } catch (...) {
            logCaughtException();
            return false;
        }
    }

protected:
    /// The priority of the engine's own components, which must be ready before any of the game's is created.
    static constexpr int enginePriority = -1000;

    Component() = default;

    /// Asks for `onTransformChanged`.
    void watchTransform();

private:
    friend class Lifecycle;
    friend class Object;
    friend class PhysicsEvents;
    friend class Runtime;
    friend class Transform;

    enum Hook : std::uint8_t { PhysicsStep = 1, Update = 2, LateUpdate = 4, TriggerStay = 8, CollisionStay = 16 };

    /// Must not change over the component's life.
    virtual int priority() const { return 0; }

    /// Once, when the object is first active, also if the component is disabled.
    virtual void onCreate() {}
    virtual void onEnable() {}
    /// Once, after the first `onEnable` and before the first physics step or update.
    virtual void onStart() {}
    // A frequent hook that is not overridden takes itself off the list at its first call.
    virtual void onPhysicsStep() { unusedHooks_ |= PhysicsStep; }
    virtual void onUpdate() { unusedHooks_ |= Update; }
    virtual void onLateUpdate() { unusedHooks_ |= LateUpdate; }
    virtual void onDisable() {}
    /// Only if it was created. Handles to everything that is destroyed with it still work.
    virtual void onDestroy() {}

    // Physics hooks reach the collider's object and its body's object, and disabled components too.
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) { unusedHooks_ |= CollisionStay; }
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) { unusedHooks_ |= TriggerStay; }
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onJointBreak(float /*force*/) {}

    // For every created component on an active object.
    virtual void onFocus(bool /*focused*/) {}
    virtual void onPause(bool /*paused*/) {}
    virtual void onQuit() {}

    // For running components.
    virtual void onParentChanged() {}   ///< The object or one of its ancestors has a new parent.
    virtual void onChildrenChanged() {} ///< A direct child came, went or changed places.
    virtual void onLayerChanged() {}
    /// After `watchTransform`: the world pose is about to differ from what was last read. Only take note here, and
    /// read the pose later; the next call comes only after it has been read.
    virtual void onTransformChanged() noexcept {}

    template <class Self>
    Delegate<> bind(void (Self::*call)()) {
        return {static_cast<Self*>(this), call};
    }
    Delegate<> bind(Delegate<> call) { return call; }
    void addTimer(Delegate<> call, float delay, float period);
    void cancelTimers(const Delegate<>& call);
    bool hasTimer(const Delegate<>& call) const;
    void logCaughtException() const;

    enum class Stage : std::uint8_t { Held, New, Creating, Created, Dying };

    Object* object_ = nullptr;
    Transform* transform_ = nullptr;
    Stage stage_ = Stage::Held;
    bool enabled_ = true;
    bool running_ = false;
    bool started_ = false;
    bool doomed_ = false; ///< To be destroyed at the end of the frame.
    bool hasRoutines_ = false;
    bool watchesTransform_ = false;
    std::uint8_t unusedHooks_ = 0;
    std::uint8_t listedHooks_ = 0;
};

} // namespace engine
