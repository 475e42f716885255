#pragma once

#include "engine/core/object.hpp"
#include "engine/core/runtime.hpp"
#include "support/log_watch.hpp"
#include "support/matchers.hpp"
#include "support/temporary_folder.hpp"

#include <chrono>

using namespace std::chrono_literals;

namespace support {

using Seconds = std::chrono::duration<double>;

/// The engine without window or sound, stepped by the test. It has a data folder of its own, a seeded generator, and a
/// wall clock that starts at noon on 1 June 2026 and runs with the frames. Web requests reach only loopback.
class World {
public:
    float frameTime = 1 / 60.f; ///< Real seconds that each frame takes.

    World();
    /// On a folder that outlives it, to test what is kept across a restart.
    explicit World(const std::filesystem::path& dataFolder);

    engine::Runtime& runtime() { return runtime_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    void runFrames(int count = 1);
    /// Runs the number of frames nearest to so much real time.
    void run(Seconds duration);
    /// Runs until `done`, which is tested before each frame; false if `limit` passes first.
    [[nodiscard]] bool runUntil(engine::FunctionRef<bool()> done, Seconds limit = 10s);

private:
    TemporaryFolder scratch_;
    std::filesystem::path dataFolder_;
    engine::Runtime runtime_;
};

/// A new object with one component, whose fields `setUp` may set before its hooks run.
template <class T>
T& spawn(const std::function<void(T&)>& setUp = {}) {
    T* component = nullptr;
    engine::assemble([&] {
        component = &engine::Object::create("Test object").add<T>();
        if (setUp)
            setUp(*component);
    });
    return *component;
}

} // namespace support
