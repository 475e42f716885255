#pragma once

#include "engine/core/event.hpp"
#include "engine/core/routine.hpp"
#include "engine/math/vector.hpp"

namespace qtx {

/// Moves a number or a vector to a target at an even speed, and reports it once a frame:
///
///     startRoutine(DoSmoothInstruction(0, 1, 0.5f, setAlpha).SetUnscaleTime(true).OnComplete(close).run());
class DoSmoothInstruction {
public:
    static constexpr int endless = -1;

    /// `duration` is the seconds of one pass; with 0 or less, the target is reported at once.
    DoSmoothInstruction(float current, float target, float duration, engine::Delegate<float> callback);
    DoSmoothInstruction(engine::Vec3 current, engine::Vec3 target, float duration,
                        engine::Delegate<engine::Vec3> callback);

    /// After the last pass. There may be several.
    DoSmoothInstruction& OnComplete(engine::Delegate<> callback);
    DoSmoothInstruction& SetUnscaleTime(bool unscaled);
    /// So many passes in all, or `endless`; with `likeYoyo` every other one runs backwards.
    DoSmoothInstruction& SetLoop(int loopCount, bool likeYoyo);
    /// Runs from the target to the present value.
    DoSmoothInstruction& From();

    /// The routine works on a copy.
    engine::Routine run() const { return run(*this); }

private:
    static engine::Routine run(DoSmoothInstruction motion);
    /// False after the last step.
    bool MoveNext();
    void beginNextPass();

    engine::Vec3 startValue;
    engine::Vec3 current;
    engine::Vec3 target;
    float multiplier; ///< Units per second.
    bool unscaledTime = false;
    int loopCount = 0; ///< Passes left after this one; negative for ever.
    bool likeYoyo = false;
    std::vector<engine::Delegate<>> complete;
    engine::Delegate<float> changeFloat;
    engine::Delegate<engine::Vec3> changeVector;
};

} // namespace qtx
