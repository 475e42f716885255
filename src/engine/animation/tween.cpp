/*
 * Turns calls on a tween handle into changes of a timeline that the player owns. The factories
 * pack the reading and writing of a value into closures, wrap them in a timeline and hand that to
 * the player, while the handle keeps only a weak pointer. Settings and controls go through that
 * pointer and do nothing once the timeline has gone or ended. Appending or joining moves a
 * timeline from the player into a sequence.
 */
#include "engine/animation/tween.hpp"

#include "engine/animation/timeline.hpp"
#include "engine/core/transform.hpp"

namespace engine {
namespace {

/// The rotation at each eased progress of a turn that begins at `start`.
std::function<Quat(float)> turnFrom(Quat start, Vec3 angles, RotateMode mode, bool relative) {
    // On the left, the turn acts after `start`, about the outer axes; on the right, as below, it
    // acts about axes that `start` has already turned. Scaling the angles keeps whole turns: 720
    // degrees about one axis goes round twice.
    if (mode == RotateMode::AddWorldAxes)
        return [=](float t) { return fromEuler(angles * t) * start; };
    if (mode == RotateMode::AddLocalAxes)
        return [=](float t) { return start * fromEuler(angles * t); };
    const Vec3 from = toEuler(start);
    // From 170 to -170 degrees the plain change is -340, nearly a whole turn back. The short way
    // is +20, which ends at 190, the same angle.
    Vec3 change = relative ? angles : angles - from;
    // Relative angles are a change already, and shortening them would make 270 into -90.
    if (mode == RotateMode::Shortest && !relative)
        for (int axis = 0; axis < 3; ++axis)
            change[axis] = deltaAngle(from[axis], angles[axis]);
    return [=](float t) { return fromEuler(from + change * t); };
}

template <class Action>
void forEachWithId(const void* id, Action action) {
    for (const auto& timeline : engineSystem<TweenPlayer>().timelines())
        if (id && timeline->id == id)
            action(*timeline);
}

} // namespace

// The member takes its weak reference before the body moves the parameter away. From then on the
// player holds the lasting reference.
Tween::Tween(std::shared_ptr<Timeline> timeline) : timeline_(timeline) {
    engineSystem<TweenPlayer>().add(std::move(timeline));
}

template <class Change>
Tween Tween::with(Change change) const {
    // The lock keeps the timeline in existence until `change` returns, even if a callback makes
    // the player drop it.
    if (const auto timeline = timeline_.lock(); timeline && timeline->isAlive())
        change(*timeline);
    return *this;
}

Tween Tween::custom(float duration, std::function<Apply(bool)> begin) {
    return Tween(std::make_shared<ValueTimeline>(duration, std::move(begin)));
}

Tween Tween::move(Transform& transform, Vec3 position, float duration) {
    return property(transform, &Transform::position, &Transform::setPosition, position, duration);
}

Tween Tween::moveLocal(Transform& transform, Vec3 position, float duration) {
    return property(transform, &Transform::localPosition, &Transform::setLocalPosition, position, duration);
}

Tween Tween::scale(Transform& transform, Vec3 scale, float duration) {
    return property(transform, &Transform::localScale, &Transform::setLocalScale, scale, duration);
}

Tween Tween::rotate(Transform& transform, Vec3 angles, float duration, RotateMode mode) {
    return turn(transform, false, angles, duration, mode);
}

Tween Tween::rotateLocal(Transform& transform, Vec3 angles, float duration, RotateMode mode) {
    return turn(transform, true, angles, duration, mode);
}

Tween Tween::turn(Transform& transform, bool local, Vec3 angles, float duration, RotateMode mode) {
    const auto get = local ? &Transform::localRotation : &Transform::rotation;
    const auto set = local ? &Transform::setLocalRotation : &Transform::setRotation;
    // The rotation is read when the timeline begins, not here, so a turn in a sequence starts from
    // where the earlier steps left the transform. The transform is held by reference, which is why
    // it must also be the target.
    const auto begin = [=, &transform](bool relative) -> Apply {
        const auto rotationAt = turnFrom((transform.*get)(), angles, mode, relative);
        return [=, &transform](float t) { (transform.*set)(rotationAt(t)); };
    };
    return custom(duration, begin).target(transform);
}

Tween Tween::ease(Ease ease) const {
    return with([&](Timeline& timeline) { timeline.ease = ease; });
}

Tween Tween::ease(Curve curve) const {
    return with([&](Timeline& timeline) { timeline.easeCurve = std::move(curve); });
}

Tween Tween::delay(float seconds) const {
    return with([&](Timeline& timeline) { timeline.delay = std::max(seconds, 0.f); });
}

Tween Tween::loops(int count, LoopType type) const {
    // Any negative count makes it endless, not just `endless`, and `length` counts 0 as one pass.
    return with([&](Timeline& timeline) {
        timeline.passes = count;
        timeline.loopType = type;
    });
}

Tween Tween::relative(bool relative) const {
    return with([&](Timeline& timeline) { timeline.relative = relative; });
}

Tween Tween::unscaled(bool unscaled) const {
    return with([&](Timeline& timeline) { timeline.unscaled = unscaled; });
}

Tween Tween::updateIn(TweenUpdate update) const {
    return with([&](Timeline& timeline) { timeline.update = update; });
}

Tween Tween::target(const Tracked& target) const {
    return with([&](Timeline& timeline) { timeline.targets.emplace_back(target); });
}

Tween Tween::id(const void* id) const {
    return with([&](Timeline& timeline) { timeline.id = id; });
}

Tween Tween::onUpdate(Delegate<> call) const {
    return with([&](Timeline& timeline) { timeline.updated = std::move(call); });
}

Tween Tween::onComplete(Delegate<> call) const {
    return with([&](Timeline& timeline) { timeline.completed = std::move(call); });
}

bool Tween::isActive() const {
    const auto timeline = timeline_.lock();
    return timeline && timeline->isAlive();
}

bool Tween::isPlaying() const {
    return isActive() && !timeline_.lock()->paused;
}

float Tween::duration() const {
    float seconds = 0;
    // A delay of 0.5 and three passes of 2 seconds give 6.5. For an ended tween the change does
    // not run, which leaves 0.
    with([&](Timeline& timeline) { seconds = static_cast<float>(timeline.delay + timeline.length()); });
    return seconds;
}

void Tween::play() const {
    with([](Timeline& timeline) { timeline.paused = false; });
}

void Tween::pause() const {
    with([](Timeline& timeline) { timeline.paused = true; });
}

void Tween::advance(float seconds) const {
    // The update mode is not checked, so a tween that the player advances too moves by both
    // amounts.
    if (isPlaying())
        timeline_.lock()->advance(seconds);
}

void Tween::kill() const {
    with([](Timeline& timeline) { timeline.kill(); });
}

void Tween::complete(bool withCallbacks) const {
    with([&](Timeline& timeline) { timeline.complete(withCallbacks); });
}

void Tween::killAllOf(const Tracked& target) {
    // Only the timelines' own targets are compared, by address, and one match among several is
    // enough.
    for (const auto& timeline : engineSystem<TweenPlayer>().timelines())
        if (std::ranges::any_of(timeline->targets, [&](const auto& own) { return own.get() == &target; }))
            timeline->kill();
}

void Tween::killAllWithId(const void* id) {
    forEachWithId(id, [](Timeline& timeline) { timeline.kill(); });
}

void Tween::completeAllWithId(const void* id, bool withCallbacks) {
    forEachWithId(id, [&](Timeline& timeline) { timeline.complete(withCallbacks); });
}

Wait Tween::operator co_await() const {
    // The condition holds a copy of the handle, since the awaited one may be a temporary. The copy
    // is weak, so waiting does not prolong the tween, and an empty handle is done at once.
    return until([tween = *this] { return !tween.isActive(); });
}

Sequence Sequence::create() {
    return Sequence(std::make_shared<SequenceTimeline>());
}

Sequence Sequence::append(const Tween& step) const {
    // The player must give the timeline up before the sequence takes it, or both would advance it.
    // A tween that is already a step elsewhere is not the player's to give, so it is not added
    // twice. If this sequence has ended, nothing is released and the tween plays on alone. The
    // cast holds because `create` makes every sequence that is not empty.
    with([&](Timeline& self) {
        if (const auto timeline = step.timeline_.lock(); engineSystem<TweenPlayer>().release(timeline))
            static_cast<SequenceTimeline&>(self).append(timeline);
    });
    return *this;
}

Sequence Sequence::join(const Tween& step) const {
    with([&](Timeline& self) {
        if (const auto timeline = step.timeline_.lock(); engineSystem<TweenPlayer>().release(timeline))
            static_cast<SequenceTimeline&>(self).join(timeline);
    });
    return *this;
}

Sequence Sequence::appendInterval(float seconds) const {
    with([&](Timeline& self) { static_cast<SequenceTimeline&>(self).appendInterval(seconds); });
    return *this;
}

Sequence Sequence::appendCallback(Delegate<> call) const {
    with([&](Timeline& self) { static_cast<SequenceTimeline&>(self).appendCall(std::move(call)); });
    return *this;
}

} // namespace engine
