#pragma once

#include "engine/animation/tween.hpp"
#include "engine/core/system.hpp"

namespace engine {

/// What a `Tween` handle points at: something with passes of a fixed length that can be shown at any moment of them.
class Timeline {
public:
    /// One move along a whole tween or sequence.
    struct Run {
        const Timeline& root;
        bool withCallbacks;
    };

    float delay = 0;
    int passes = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::optional<Curve> easeCurve; ///< Takes the place of `ease`.
    bool relative = false;
    bool unscaled = false;
    bool paused = false;
    TweenUpdate update = TweenUpdate::Normal;
    std::vector<Ref<const Tracked>> targets;
    const void* id = nullptr;
    Delegate<> updated;
    Delegate<> completed;

    virtual ~Timeline() = default;

    bool isAlive() const;
    bool isEndless() const { return passes < 0; }
    /// Seconds for all passes, without the delay; one pass if it is endless.
    double length() const { return passLength() * std::max(passes, 1); }
    void kill() { killed_ = true; }

    // For a timeline that is not a step of another.
    void advance(double seconds);
    void complete(bool withCallbacks);

    // For the steps of a sequence.
    void seek(double time, const Run& run);
    /// Back to before its beginning; it keeps its start values and shows them.
    void rewind();
    /// Back to before its beginning without showing anything; it reads its start values anew.
    void forget();

protected:
    float easedAt(float progress) const;
    int passesBehind() const { return loopType == LoopType::Incremental ? pass_ : 0; }

private:
    virtual double passLength() const = 0;
    virtual void show(double position, const Run& run) = 0;
    virtual void showStart() = 0;
    virtual void forgetStart() = 0;
    /// Between two passes that run the same way.
    virtual void turnOver() {}
    /// Whether it is made of steps that have all ended with their targets.
    virtual bool hasLostItsSteps() const { return false; }

    void showPass(double time, const Run& run);
    void moveTo(double elapsed, bool withCallbacks);

    double elapsed_ = 0;
    int pass_ = 0;
    bool atEnd_ = false;
    bool killed_ = false;
};

class ValueTimeline final : public Timeline {
public:
    using Apply = std::function<void(float)>;

    ValueTimeline(float duration, std::function<Apply(bool)> begin);

private:
    double passLength() const override { return duration_; }
    void show(double position, const Run& run) override;
    void showStart() override;
    void forgetStart() override { apply_ = nullptr; }

    float duration_;
    std::function<Apply(bool)> begin_;
    Apply apply_; ///< Empty until it begins.
};

class SequenceTimeline final : public Timeline {
public:
    SequenceTimeline() { ease = Ease::Linear; }

    void append(std::shared_ptr<Timeline> step);
    void join(std::shared_ptr<Timeline> step);
    void appendInterval(float seconds);
    void appendCall(Delegate<> call);

private:
    static constexpr double beforeStart = -1;

    /// A timeline or a call.
    struct Step {
        double start = 0;
        std::shared_ptr<Timeline> timeline;
        Delegate<> call;
    };

    double passLength() const override { return length_; }
    void show(double position, const Run& run) override;
    void showStart() override;
    void forgetStart() override;
    void turnOver() override;
    bool hasLostItsSteps() const override;
    void runForwards(double from, double to, const Run& run);
    void runBackwards(double from, double to, const Run& run);

    std::vector<Step> steps_;
    double length_ = 0;
    double lastAppended_ = 0; ///< Where `join` puts its step.
    double position_ = beforeStart;
};

/// Owns and advances every timeline that is not a step of another.
class TweenPlayer final : public System {
public:
    void add(std::shared_ptr<Timeline> timeline) { timelines_.push_back(std::move(timeline)); }
    /// False if it was not this player's to give.
    bool release(const std::shared_ptr<Timeline>& timeline) { return std::erase(timelines_, timeline) > 0; }
    /// A copy, since callbacks make and end tweens.
    std::vector<std::shared_ptr<Timeline>> timelines() const { return timelines_; }

private:
    void simulate(float) override { advance(TweenUpdate::PhysicsStep); }
    void animate() override { advance(TweenUpdate::Normal); }
    void prepareOutput() override { advance(TweenUpdate::Late); }
    void shutDown() override { timelines_.clear(); }
    void advance(TweenUpdate update);

    std::vector<std::shared_ptr<Timeline>> timelines_;
};

} // namespace engine
