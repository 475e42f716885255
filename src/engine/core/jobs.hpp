#pragma once

#include "engine/core/function_ref.hpp"

#include <functional>
#include <memory>

namespace engine {

// Work on other threads may touch only plain data: no objects, transforms or handles.

/// Calls `work(begin, end)` on ranges that together cover 0..count, spread over the workers, and waits for them all.
/// A range is split only while it is longer than `batch`, so small jobs never leave this thread.
void parallelFor(int count, int batch, FunctionRef<void(int begin, int end)> work);

/// How many threads may work at once, this one included; 0 for as many as the device has.
void setWorkerLimit(int threads);

/// Work that goes on while the main thread does something else. It is bound once, so that starting it allocates
/// nothing. Declare it after the data it uses: its destructor waits for it.
class Job {
public:
    explicit Job(std::function<void()> work);
    ~Job();

    /// Finishes the previous run first.
    void start();
    /// Waits for the run under way, if any, and throws what it threw.
    void finish();
    /// Started, and not yet finished by a call of `finish`.
    bool isPending() const { return pending_; }

private:
    struct Tasks;

    std::function<void()> work_;
    std::unique_ptr<Tasks> tasks_;
    bool pending_ = false;
};

} // namespace engine
