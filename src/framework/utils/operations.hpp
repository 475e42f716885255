#pragma once

#include "engine/core/object.hpp"

namespace qtx {

/// Waits from `Start` for one happening, reports it once, and then stops listening by itself. It can be started
/// again; starting an active one re-arms it. One that has been destroyed is never called.
class ISingleFireOperation : public engine::Tracked {
public:
    engine::Event<> OnCompleted;

    virtual ~ISingleFireOperation() = default;

    virtual void Start() = 0;
    /// Stops listening without reporting anything.
    virtual void Cancel() = 0;

protected:
    /// Raises `OnCompleted` and cancels, unless idle.
    void complete();

    bool _isActive = false;
};

/// Completes when an event fires.
class EventBasedOperation final : public ISingleFireOperation {
public:
    /// Attaches the callback to the watched event, or detaches it.
    using Subscription = std::function<void(const engine::Delegate<>& callback)>;

    EventBasedOperation(Subscription subscribe, Subscription unsubscribe, engine::Delegate<> action = {});

    void Start() override;
    void Cancel() override;

private:
    Subscription _subscribe;
    Subscription _unsubscribe;
    engine::Delegate<> _handler;
};

/// Tells when it is disabled, by whatever cause.
class OnDisableComponent : public engine::Component {
public:
    engine::Event<> OnDisableEvent;

private:
    void onDisable() override { OnDisableEvent.raise(); }
};

/// Completes when an object is deactivated or destroyed.
class OnDisableGameObjectOperation final : public ISingleFireOperation {
public:
    explicit OnDisableGameObjectOperation(engine::Object& gameObject, engine::Delegate<> onCompleted = {});

    void Start() override;
    void Cancel() override;

private:
    engine::Ref<OnDisableComponent> _onDisableComponent;
};

/// Completes with the first of its children, and then cancels them all.
class CompositeOperation final : public ISingleFireOperation {
public:
    explicit CompositeOperation(std::vector<std::shared_ptr<ISingleFireOperation>> operations)
        : _operations(std::move(operations)) {}

    void Start() override;
    void Cancel() override;

private:
    std::vector<std::shared_ptr<ISingleFireOperation>> _operations;
};

} // namespace qtx
