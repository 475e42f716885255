#pragma once

#include "engine/core/event.hpp"
#include "framework/scene_flow/loadables/loadable.hpp"

#include <future>

namespace engine {
struct SceneOperation;
}

namespace qtx {

/// Makes one call. If that throws, it is never done.
class ActionLoadable final : public ILoadable {
public:
    explicit ActionLoadable(engine::Delegate<> action) : _action(std::move(action)) {}

    bool isDone() const override { return done_; }
    float progress() const override { return done_ ? 1 : 0; }
    engine::Routine GetEnumerator() override;

private:
    engine::Delegate<> _action;
    bool done_ = false;
};

/// Waits for an asynchronous task, and is done however that ends. A task whose promise is dropped counts as cancelled.
class TaskLoading final : public ILoadable {
public:
    using Task = std::shared_future<void>;

    explicit TaskLoading(Task task) : _task(std::move(task)) {}

    /// Looks once a frame, and throws what the task failed with.
    static engine::Routine AwaitTask(Task task);
    bool IsFinishedWithAnyResult() const;

    bool isDone() const override { return done_; }
    float progress() const override { return done_ ? 1 : 0; }
    engine::Routine GetEnumerator() override;

private:
    Task _task;
    bool done_ = false;
};

/// Waits for a scene to load or unload. Without an operation it is done from the start.
class LoadableAsyncOperation final : public ILoadable, public std::enable_shared_from_this<LoadableAsyncOperation> {
public:
    using Operation = std::shared_ptr<engine::SceneOperation>;
    using Callback = engine::Delegate<engine::SceneOperation*>;

    explicit LoadableAsyncOperation(Operation operation);

    LoadableAsyncOperation& LoadForNextScene();
    /// Calls back inside this call if there is nothing to wait for. An empty callback throws.
    LoadableAsyncOperation& OnComplete(Callback callback);

    std::string identifier() const override { return hashCode; }
    bool isDone() const override;
    float progress() const override;
    engine::Routine GetEnumerator() override;
    void Dispose() override { disposed = true; }
    void Reset() { disposed = false; }

private:
    Operation operation;
    bool disposed;
    std::string hashCode;
};

namespace LoadableExtensions {
/// `operation` may be null, as it is for a scene that cannot be loaded; so is the callback's argument then.
std::shared_ptr<LoadableAsyncOperation> OnComplete(LoadableAsyncOperation::Operation operation,
                                                   LoadableAsyncOperation::Callback callback);
} // namespace LoadableExtensions

} // namespace qtx
