#pragma once

#include <memory>

namespace engine {

/// State that lasts as long as the `Runtime`: made on first use, and called at its points of each frame from then on.
/// Systems die after every object has, the newest first. Main thread only.
class System {
public:
    System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    virtual ~System() = default;

    // In the order of a frame.
    virtual void pollInput() {}     ///< Reads the devices.
    virtual void dispatchInput() {} ///< Turns input into interface events.
    virtual void simulate(float) {} ///< Advances physics by one step of so many seconds.
    virtual void afterSteps() {}    ///< The frame's physics steps are over, if it had any.
    virtual void animate() {}       ///< After the updates, timers and routines.
    virtual void prepareOutput() {} ///< After the late updates: layout, particles, sound.
    virtual void draw() {}

    virtual void shutDown() {} ///< After the quit hooks, once every object is gone.
};

namespace detail {
template <class T>
inline System* systemInstance = nullptr;
void adoptSystem(std::unique_ptr<System> system, System*& instance);
} // namespace detail

/// The running engine's one `T`.
template <std::derived_from<System> T>
T& engineSystem() {
    if (!detail::systemInstance<T>) [[unlikely]]
        detail::adoptSystem(std::make_unique<T>(), detail::systemInstance<T>);
    return static_cast<T&>(*detail::systemInstance<T>);
}

/// The same, or null if nothing has needed it yet.
template <std::derived_from<System> T>
T* findEngineSystem() {
    return static_cast<T*>(detail::systemInstance<T>);
}

} // namespace engine
