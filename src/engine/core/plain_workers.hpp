#pragma once

// Only for builds under the thread sanitizer, in place of the task library: see jobs.cpp.

#include "engine/core/function_ref.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// A pool of plain threads with one queue. A thread that waits for its work runs queued work meanwhile, so work that
/// spreads work of its own cannot stall the pool.
class PlainWorkers {
public:
    /// Work handed out together, and what it threw first.
    struct Batch {
        int left = 0;
        std::exception_ptr failure;
    };
    using Ticket = std::shared_ptr<Batch>;

    static PlainWorkers& shared() {
        static PlainWorkers workers;
        return workers;
    }

    PlainWorkers() { limit(0); }
    ~PlainWorkers() { stop(); }

    /// Threads at work at once, the caller included; 0 for as many as the device has.
    void limit(int threads) {
        stop();
        const int wanted = threads > 0 ? threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        stopping_ = false;
        for (int i = 1; i < wanted; ++i)
            threads_.emplace_back([this] { serve(); });
    }

    void spread(int count, int batch, FunctionRef<void(int, int)> work) {
        const Ticket ticket = std::make_shared<Batch>();
        {
            const std::lock_guard lock(mutex_);
            for (int begin = 0; begin < count; begin += batch) {
                const int end = std::min(count, begin + batch);
                ++ticket->left;
                queue_.push_back({[work, begin, end] { work(begin, end); }, ticket});
            }
        }
        wake_.notify_all();
        wait(ticket);
    }

    Ticket run(std::function<void()> work) {
        const Ticket ticket = std::make_shared<Batch>();
        {
            const std::lock_guard lock(mutex_);
            ticket->left = 1;
            queue_.push_back({std::move(work), ticket});
        }
        wake_.notify_one();
        return ticket;
    }

    /// Throws what the work threw.
    void wait(const Ticket& ticket) {
        std::unique_lock lock(mutex_);
        while (ticket->left > 0) {
            if (!queue_.empty())
                runNext(lock);
            else
                done_.wait(lock);
        }
        if (ticket->failure)
            std::rethrow_exception(ticket->failure);
    }

private:
    struct Task {
        std::function<void()> work;
        Ticket ticket;
    };

    /// Runs the task at the front with the lock let go, and takes the lock again.
    void runNext(std::unique_lock<std::mutex>& lock) {
        Task task = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        std::exception_ptr failure;
        try {
            task.work();
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        if (failure && !task.ticket->failure)
            task.ticket->failure = failure;
        if (--task.ticket->left == 0)
            done_.notify_all();
    }

    void serve() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty())
                return;
            runNext(lock);
        }
    }

    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
        threads_.clear();
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Task> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

} // namespace engine
