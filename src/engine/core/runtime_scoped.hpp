#pragma once

#include <utility>

namespace engine {

/// State that a class holds for all of its objects, as a static member, and that lasts only as long as the running
/// engine: as each `Runtime` ends, after its systems, every such state forgets what it holds, so that nothing of one
/// run of the game is left over for the next. Made at program start-up; main thread only.
class RuntimeScoped {
public:
    RuntimeScoped(const RuntimeScoped&) = delete;
    RuntimeScoped& operator=(const RuntimeScoped&) = delete;

    /// The runtime calls it as it ends.
    static void forgetAll();

protected:
    RuntimeScoped();
    virtual ~RuntimeScoped();

private:
    /// Goes back to the state it was made in.
    virtual void forget() = 0;
};

/// A value that a class holds for all of its objects, as a static member, for one run of the engine: as the `Runtime`
/// ends, it goes back to the value it was made with.
template <class T>
class PerRun final : private RuntimeScoped {
public:
    PerRun() = default;
    explicit PerRun(T initial) : initial_(initial), value_(std::move(initial)) {}

    PerRun& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    void forget() override { value_ = initial_; }

    T initial_{};
    T value_{};
};

} // namespace engine
