#include "engine/core/jobs.hpp"

#include "engine/core/log.hpp"

#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/task_group.h>

#include <optional>

namespace engine {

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

Job::Job(std::function<void()> work) : work_(std::move(work)), tasks_(std::make_unique<Tasks>()) {}

Job::~Job() {
    guarded("a job", [this] { finish(); });
}

void Job::start() {
    finish();
    pending_ = true;
    tasks_->run([this] { work_(); });
}

void Job::finish() {
    if (std::exchange(pending_, false))
        tasks_->wait();
}

} // namespace engine
