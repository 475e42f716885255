/*
 * Moves a value at constant speed, one MoveNext() a frame, driven by run() on its own copy. Each
 * step reports the new value before it tests for arrival, so the last position is reported too;
 * then either another pass begins or the completion callbacks run.
 */
#include "framework/scene_flow/do_smooth_instruction.hpp"

#include "engine/core/time.hpp"

namespace qtx {

using namespace engine;

// A number travels as the x of a vector, so both kinds share one motion.
DoSmoothInstruction::DoSmoothInstruction(float current, float target, float duration, Delegate<float> callback)
    : DoSmoothInstruction(Vec3(current, 0, 0), Vec3(target, 0, 0), duration, {}) {
    changeFloat = std::move(callback);
}

// From 0 to 10 in 2 seconds gives a speed of 5. Without a duration the motion starts on its
// target, which also avoids the division.
DoSmoothInstruction::DoSmoothInstruction(Vec3 current, Vec3 target, float duration, Delegate<Vec3> callback)
    : startValue(current), current(duration > 0 ? current : target), target(target),
      multiplier(duration > 0 ? distance(current, target) / duration : 0), changeVector(std::move(callback)) {}

DoSmoothInstruction& DoSmoothInstruction::OnComplete(Delegate<> callback) {
    complete.push_back(std::move(callback));
    return *this;
}

DoSmoothInstruction& DoSmoothInstruction::SetUnscaleTime(bool unscaled) {
    unscaledTime = unscaled;
    return *this;
}

DoSmoothInstruction& DoSmoothInstruction::SetLoop(int passes, bool yoyo) {
    // 3 passes leave 2 after the first; a negative count stays as it is and never reaches 0.
    loopCount = passes > 0 ? passes - 1 : passes;
    likeYoyo = yoyo;
    return *this;
}

DoSmoothInstruction& DoSmoothInstruction::From() {
    std::swap(current, target);
    return *this;
}

Routine DoSmoothInstruction::run(DoSmoothInstruction motion) {
    while (motion.MoveNext())
        co_await nextFrame();
}

bool DoSmoothInstruction::MoveNext() {
    constexpr float arrivalDistance = 1e-5f;
    current = moveTowards(current, target, (unscaledTime ? Time::unscaledDelta() : Time::delta()) * multiplier);
    changeFloat(current.x);
    changeVector(current);
    if (distance(current, target) >= arrivalDistance)
        return true;
    if (loopCount != 0) {
        beginNextPass();
        return true;
    }
    for (const Delegate<>& callback : complete)
        callback();
    return false;
}

void DoSmoothInstruction::beginNextPass() {
    // After 0 to 1, the target becomes 0 and the start 1, so the next pass runs back.
    if (likeYoyo)
        target = std::exchange(startValue, current);
    else
        current = startValue;
    if (loopCount > 0)
        --loopCount;
}

} // namespace qtx
