#include "framework/services/next_frame_call.hpp"

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/preferences.hpp"
#include "framework/services/catched_exception.hpp"

#include <atomic>
#include <mutex>

namespace qtx {

using namespace engine;

namespace {

constexpr std::string_view logPrefix = "NextFrameCall";

constinit std::mutex queueMutex;
constinit std::vector<Delegate<>> queue;
constinit std::atomic<bool> pending = false; // Spares an idle frame the lock.

enum class Repeats { Allowed, Ignored };

bool isQueued(const Delegate<>& action) {
    return std::ranges::find(queue, action) != queue.end();
}

void enqueue(Delegate<> action, Repeats repeats) {
    if (!action) {
        Log::error("NextFrameCall Please remove call to empty Action");
        return;
    }
    const bool onMainThread = Runtime::isMainThread();
    if (onMainThread && Runtime::current().isQuitting())
        return; // There is no next frame.
    {
        const std::lock_guard lock(queueMutex);
        if (repeats == Repeats::Allowed || !isQueued(action))
            queue.push_back(std::move(action));
        pending = true;
    }
    if (onMainThread)
        NextFrameCall::CheckAgent();
}

} // namespace

void NextFrameCall::Add(Delegate<> action) {
    enqueue(std::move(action), Repeats::Allowed);
}

void NextFrameCall::AddOneTimeCall(Delegate<> action) {
    enqueue(std::move(action), Repeats::Ignored);
}

bool NextFrameCall::Contains(const Delegate<>& action) {
    const std::lock_guard lock(queueMutex);
    return isQueued(action);
}

void NextFrameCall::SavePrefs() {
    AddOneTimeCall(&Preferences::flush);
}

void NextFrameCall::onUpdate() {
    if (!pending)
        return;
    {
        const std::lock_guard lock(queueMutex);
        buffer.swap(queue);
        pending = false;
    }
    for (const Delegate<>& action : buffer)
        callLogged(logPrefix, action);
    buffer.clear();
}

void NextFrameCall::onDestroy() {
    if (!Runtime::current().isQuitting())
        return;
    const std::lock_guard lock(queueMutex);
    queue.clear();
}

} // namespace qtx
