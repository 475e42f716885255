/*
 * Runs operations that report one happening and then fall idle. `Start` subscribes `complete` to a
 * source: a caller-supplied event, an object's disabling or the completion of child operations.
 * `complete` raises `OnCompleted` and then calls the derived `Cancel`, which unsubscribes.
 * `_isActive` ties these together, since `complete` does nothing while it is false.
 */
#include "framework/utils/operations.hpp"

namespace qtx {

using namespace engine;

void ISingleFireOperation::complete() {
    if (!_isActive)
        return;
    // Whoever hears of the completion may well let go of the operation.
    const Ref<ISingleFireOperation> self = this;
    OnCompleted.raise();
    if (self)
        Cancel();
}

EventBasedOperation::EventBasedOperation(Subscription subscribe, Subscription unsubscribe, Delegate<> action)
    : _subscribe(std::move(subscribe)), _unsubscribe(std::move(unsubscribe)) {
    OnCompleted.add(std::move(action));
}

void EventBasedOperation::Start() {
    Cancel();
    _handler = {this, &EventBasedOperation::complete};
    _subscribe(_handler);
    _isActive = true;
}

void EventBasedOperation::Cancel() {
    if (!_isActive)
        return;
    // `_unsubscribe` receives the delegate that `Start` subscribed, while the member is already
    // empty.
    _unsubscribe(std::exchange(_handler, {}));
    _isActive = false;
}

OnDisableGameObjectOperation::OnDisableGameObjectOperation(Object& gameObject, Delegate<> onCompleted)
    : _onDisableComponent(gameObject.getOrAdd<OnDisableComponent>()) {
    OnCompleted.add(std::move(onCompleted));
}

void OnDisableGameObjectOperation::Start() {
    Cancel();
    _onDisableComponent->OnDisableEvent.add(this, &OnDisableGameObjectOperation::complete);
    _isActive = true;
}

void OnDisableGameObjectOperation::Cancel() {
    // The component may be gone already, destroyed along with its object.
    if (_onDisableComponent)
        _onDisableComponent->OnDisableEvent.remove(this, &OnDisableGameObjectOperation::complete);
    _isActive = false;
}

void CompositeOperation::Start() {
    // Without this, a restart would add `complete` to each child a second time.
    if (_isActive)
        Cancel();
    for (const auto& operation : _operations) {
        operation->OnCompleted.add(this, &CompositeOperation::complete);
        operation->Start();
    }
    _isActive = true;
}

void CompositeOperation::Cancel() {
    for (const auto& operation : _operations) {
        operation->OnCompleted.remove(this, &CompositeOperation::complete);
        operation->Cancel();
    }
    _isActive = false;
}

} // namespace qtx
