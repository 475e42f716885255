/*
 * Wraps a call, a future and a scene operation as loadables that a transition can wait for. The
 * two that wait look once a frame from their GetEnumerator, so neither blocks the thread while its
 * work is under way.
 */
#include "framework/scene_flow/loadables/simple_loadables.hpp"

#include "framework/scene_flow/scene_loader_base.hpp"

namespace qtx {

using namespace engine;

namespace {

// A deferred task counts as ended too, since waiting with a timeout never makes it ready; the
// get() in AwaitTask then runs it.
bool hasEnded(const TaskLoading::Task& task) {
    return !task.valid() || task.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

} // namespace

Routine ActionLoadable::GetEnumerator() {
    if (!done_)
        _action();
    done_ = true;
    co_return;
}

Routine TaskLoading::AwaitTask(Task task) {
    while (!hasEnded(task))
        co_await nextFrame();
    try {
        task.get();
    } catch (const std::future_error& error) {
        if (error.code() != std::future_errc::broken_promise)
            throw;
    }
}

bool TaskLoading::IsFinishedWithAnyResult() const {
    return hasEnded(_task);
}

Routine TaskLoading::GetEnumerator() {
    try {
        co_await AwaitTask(_task);
    } catch (...) {
        CatchedException::LogCurrent("Loadable");
    }
    // Reached after a failure as well, which has been logged by then.
    done_ = true;
}

// The identifier comes from the operation's hash, so loadables of the same operation share it, and
// removing one by identifier removes the others. Without an operation it is empty, which
// RemoveLoadable ignores.
LoadableAsyncOperation::LoadableAsyncOperation(Operation operation)
    : operation(operation), disposed(!operation),
      hashCode(operation ? std::to_string(std::hash<Operation>()(operation)) : "") {}

LoadableAsyncOperation& LoadableAsyncOperation::LoadForNextScene() {
    SceneLoaderBase::AddLoadable(shared_from_this());
    return *this;
}

LoadableAsyncOperation& LoadableAsyncOperation::OnComplete(Callback callback) {
    if (!callback)
        throw std::invalid_argument("onComplete");
    if (isDone())
        callback(operation.get());
    else
        operation->completed.add([callback, finished = operation.get()] { callback(finished); });
    return *this;
}

bool LoadableAsyncOperation::isDone() const {
    return disposed || !operation || operation->done;
}

float LoadableAsyncOperation::progress() const {
    return operation ? operation->progress : 1;
}

Routine LoadableAsyncOperation::GetEnumerator() {
    while (!isDone())
        co_await nextFrame();
}

std::shared_ptr<LoadableAsyncOperation> LoadableExtensions::OnComplete(LoadableAsyncOperation::Operation operation,
                                                                       LoadableAsyncOperation::Callback callback) {
    const auto loadable = std::make_shared<LoadableAsyncOperation>(std::move(operation));
    loadable->OnComplete(std::move(callback));
    return loadable;
}

} // namespace qtx
