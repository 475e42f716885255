#include "engine/core/jobs.hpp"

#include "engine/core/log.hpp"

#if defined(__SANITIZE_THREAD__)
#include "engine/core/plain_workers.hpp"
#else
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/task_group.h>
#endif

#include <optional>

namespace engine {

#if defined(__SANITIZE_THREAD__)

// The task library is not built for the thread sanitizer, which therefore cannot see how it hands work over; this build
// runs the same jobs on plain threads, so that what it reports is about the jobs themselves.

void parallelFor(int count, int batch, FunctionRef<void(int, int)> work) {
    if (count <= 0)
        return;
    if (count <= batch) {
        work(0, count);
        return;
    }
    PlainWorkers::shared().spread(count, std::max(batch, 1), work);
}

void setWorkerLimit(int threads) {
    PlainWorkers::shared().limit(threads);
}

struct Job::Tasks {
    PlainWorkers::Ticket ticket;
};

void Job::start() {
    finish();
    pending_ = true;
    tasks_->ticket = PlainWorkers::shared().run([this] { work_(); });
}

void Job::finish() {
    if (std::exchange(pending_, false))
        PlainWorkers::shared().wait(tasks_->ticket);
}

#else

void parallelFor(int count, int batch, FunctionRef<void(int, int)> work) {
    if (count <= 0)
        return;
    if (count <= batch) {
        work(0, count);
        return;
    }
    tbb::parallel_for(tbb::blocked_range<int>(0, count, std::max(batch, 1)),
                      [work](const tbb::blocked_range<int>& range) { work(range.begin(), range.end()); });
}

void setWorkerLimit(int threads) {
    static std::optional<tbb::global_control> limit;
    limit.reset();
    if (threads > 0)
        limit.emplace(tbb::global_control::max_allowed_parallelism, threads);
}

struct Job::Tasks : tbb::task_group {};

void Job::start() {
    finish();
    pending_ = true;
    tasks_->run([this] { work_(); });
}

void Job::finish() {
    if (std::exchange(pending_, false))
        tasks_->wait();
}

#endif

Job::Job(std::function<void()> work) : work_(std::move(work)), tasks_(std::make_unique<Tasks>()) {}

Job::~Job() {
    guarded("a job", [this] { finish(); });
}

} // namespace engine
