#pragma once

#include "engine/animation/ease.hpp"
#include "engine/core/event.hpp"
#include "engine/core/routine.hpp"
#include "engine/math/curve.hpp"

#include <type_traits>

namespace engine {

class Timeline;
class Transform;

enum class LoopType {
    Restart,
    Yoyo,        ///< Every second pass runs backwards.
    Incremental, ///< Each pass goes on from where the last one ended.
};

/// The point of the frame at which a tween advances; a manual one waits for `Tween::advance`.
enum class TweenUpdate { Normal, Late, PhysicsStep, Manual };

enum class RotateMode {
    Shortest,     ///< Each Euler angle takes the short way to its target.
    Beyond360,    ///< Each Euler angle runs to its target as given, through whole turns too.
    AddWorldAxes, ///< Turns by the angles about the axes of the space that it is tweened in.
    AddLocalAxes, ///< Turns by the angles about its own axes.
};

/// A handle to a value that changes over time. The tween plays from the frame it is made in, with or without the
/// handle, easing out quadratically on game time unless told otherwise:
///
///     Tween::scale(transform(), Vec3(1.1f), 0.2f).loops(2, LoopType::Yoyo).unscaled();
///
/// It ends when it completes, is killed, throws, or loses its target. Any call on an empty or ended handle is harmless.
class Tween {
public:
    static constexpr int endless = -1;

    Tween() = default;

    /// Moves a number, vector or colour from what `get` returns when the tween begins, which is after its delay or at
    /// its turn in a sequence. Name what the two functions depend on with `target`.
    template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get>>>
    static Tween to(Get get, Set set, std::type_identity_t<T> end, float duration) {
        return custom(duration, [=](bool relative) -> Apply {
            const T start = get();
            const T goal = relative ? start + end : end;
            return [=](float t) { set(t == 1 ? goal : lerpUnclamped(start, goal, t)); };
        });
    }
    template <class T, class Set>
    static Tween between(T start, std::type_identity_t<T> end, float duration, Set set) {
        return to([start] { return start; }, std::move(set), end, duration);
    }
    /// Through a getter and a setter of `owner`, which becomes the target:
    /// `Tween::property(image, &Image::fillAmount, &Image::setFillAmount, 1, 0.5f)`.
    template <class Owner, class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get, Owner&>>>
    static Tween property(Owner& owner, Get get, Set set, std::type_identity_t<T> end, float duration) {
        return to([&owner, get] { return std::invoke(get, owner); },
                  [&owner, set](T value) { std::invoke(set, owner, value); }, end, duration)
            .target(owner);
    }
    /// A public field of `owner`, which becomes the target.
    template <class Owner, class T, class Base>
    static Tween field(Owner& owner, T Base::*member, std::type_identity_t<T> end, float duration) {
        return property(
            owner, member, [member](Owner& self, T value) { self.*member = value; }, end, duration);
    }

    // The transform is the target. Angles are Euler degrees.
    static Tween move(Transform& transform, Vec3 position, float duration);
    static Tween moveLocal(Transform& transform, Vec3 position, float duration);
    static Tween scale(Transform& transform, Vec3 scale, float duration);
    static Tween rotate(Transform& transform, Vec3 angles, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween rotateLocal(Transform& transform, Vec3 angles, float duration, RotateMode mode = RotateMode::Shortest);

    // Settings, for the frame in which it is made and before it joins a sequence.
    Tween ease(Ease ease) const;
    /// The curve maps 0..1 of the time to a blend factor.
    Tween ease(Curve curve) const;
    /// Seconds before the first pass.
    Tween delay(float seconds) const;
    /// The number of passes, or `endless`.
    Tween loops(int count, LoopType type = LoopType::Restart) const;
    /// The end value is an offset from the start value.
    Tween relative(bool relative = true) const;
    Tween unscaled(bool unscaled = true) const;
    Tween updateIn(TweenUpdate update) const;
    /// Kills the tween with this thing, and lets `killAllOf` find it. There may be several.
    Tween target(const Tracked& target) const;
    /// Any address, by which `killAllWithId` and `completeAllWithId` find it.
    Tween id(const void* id) const;
    /// After each change of the value.
    Tween onUpdate(Delegate<> call) const;
    Tween onComplete(Delegate<> call) const;

    /// Not ended yet, though perhaps paused.
    bool isActive() const;
    bool isPlaying() const;
    /// Seconds for the delay and all passes, or one pass if it is endless; 0 once it has ended.
    float duration() const;

    void play() const;
    void pause() const;
    void advance(float seconds) const;
    /// Leaves the value where it is; a killed tween never completes.
    void kill() const;
    /// Jumps to the end. An endless tween has none, and goes on.
    void complete(bool withCallbacks = true) const;

    // These find whole sequences, not the steps inside them.
    static void killAllOf(const Tracked& target);
    static void killAllWithId(const void* id);
    static void completeAllWithId(const void* id, bool withCallbacks = true);

    /// Waits until it has ended, in whichever way.
    Wait operator co_await() const;

protected:
    explicit Tween(std::shared_ptr<Timeline> timeline);

private:
    friend class Sequence;

    using Apply = std::function<void(float easedProgress)>;

    /// `begin` reads the start value and returns what sets the value from then on.
    static Tween custom(float duration, std::function<Apply(bool relative)> begin);
    static Tween turn(Transform& transform, bool local, Vec3 angles, float duration, RotateMode mode);

    template <class Change>
    Tween with(Change change) const;

    std::weak_ptr<Timeline> timeline_;
};

/// Tweens, pauses and calls along one time line, which is itself a tween. Its steps run on its clock; one that loses
/// its target is skipped. Fill it in the frame in which it is made.
class Sequence : public Tween {
public:
    /// An empty handle; `create` starts a sequence.
    Sequence() = default;
    static Sequence create();

    /// After everything so far. An empty handle adds nothing.
    Sequence append(const Tween& step) const;
    /// Together with what was appended last.
    Sequence join(const Tween& step) const;
    Sequence appendInterval(float seconds) const;
    /// Called on every forward pass.
    Sequence appendCallback(Delegate<> call) const;

private:
    explicit Sequence(std::shared_ptr<Timeline> timeline) : Tween(std::move(timeline)) {}
};

} // namespace engine
