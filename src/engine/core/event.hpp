#pragma once

#include "engine/core/ref.hpp"
#include "engine/core/runtime_scoped.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Something to call, which knows its target. Two are equal when they are the same function on the same target; one
/// made from a lambda is equal only to its own copies.
template <class... Args>
class Delegate {
public:
    Delegate() = default;

    /// A free or static function, or a lambda that depends on nothing that can die.
    template <std::invocable<Args...> Function>
    requires(!std::same_as<Function, Delegate>) Delegate(Function function) { bind(std::move(function)); }

    /// A member function of `target`, or a lambda that may run only while `target` lives.
    template <class Target, class Function>
    Delegate(Target* target, Function function) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            bind([target, function](Args... args) { (target->*function)(std::forward<Args>(args)...); });
            identifyBy(function);
        } else {
            bind(std::move(function));
        }
        target_ = target;
        if constexpr (std::derived_from<Target, Tracked>)
            life_ = static_cast<const Tracked*>(target);
    }

    explicit operator bool() const { return call_ != nullptr; }
    bool isTargetDead() const { return life_.instanceId() != 0 && !life_; }
    const void* target() const { return target_; }

    /// Does nothing if empty or if the target is dead. The call may replace or destroy this delegate.
    void operator()(Args... args) const {
        if (const auto call = call_; call && !isTargetDead())
            (*call)(std::forward<Args>(args)...);
    }

    bool operator==(const Delegate& other) const {
        const bool sameTarget =
            life_.instanceId() != 0 ? life_.instanceId() == other.life_.instanceId() : target_ == other.target_;
        return sameTarget && identity_ == other.identity_;
    }

private:
    template <class Function>
    void bind(Function function) {
        if constexpr (std::is_constructible_v<bool, Function> && !std::is_empty_v<Function>)
            if (!function)
                return;
        call_ = std::make_shared<const std::function<void(Args...)>>(function);
        if constexpr (std::is_pointer_v<Function>)
            identifyBy(function);
        else
            identifyBy(call_.get());
    }

    template <class Pointer>
    void identifyBy(Pointer pointer) {
        static_assert(sizeof pointer <= sizeof identity_);
        identity_ = {};
        std::memcpy(identity_.data(), &pointer, sizeof pointer);
    }

    std::shared_ptr<const std::function<void(Args...)>> call_;
    std::array<std::uintptr_t, 2> identity_{};
    const void* target_ = nullptr;
    Ref<const Tracked> life_; ///< Empty when the target is not tracked: then it must unsubscribe before it dies.
};

/// Calls its subscribers in the order they came. One added during a raise waits for the next; one removed during a
/// raise, or whose target has died, is not called. A subscriber's exception ends the raise and reaches the raiser.
template <class... Args>
class Event {
public:
    using Subscriber = Delegate<Args...>;

    Event() = default;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    /// Subscribing twice means being called twice.
    void add(Subscriber subscriber) {
        if (!subscribers_)
            subscribers_ = std::make_shared<List>();
        if (subscribers_.use_count() == 1)
            std::erase_if(*subscribers_, isGone);
        subscribers_->push_back(std::move(subscriber));
    }
    template <class Target, class Function>
    void add(Target* target, Function function) {
        add(Subscriber(target, std::move(function)));
    }

    /// Takes out the latest matching subscription.
    void remove(const Subscriber& subscriber) {
        if (!subscribers_)
            return;
        auto& all = *subscribers_;
        if (const auto found = std::find(all.rbegin(), all.rend(), subscriber); found != all.rend())
            *found = {};
    }
    template <class Target, class Function>
    void remove(Target* target, Function function) {
        remove(Subscriber(target, function));
    }

    /// Takes out every subscription made for `target`, lambdas too.
    void removeAll(const void* target) {
        removeIf([target](const Subscriber& subscriber) { return subscriber.target() == target; });
    }
    void clear() {
        removeIf([](const Subscriber&) { return true; });
    }

    bool empty() const { return !subscribers_ || std::ranges::all_of(*subscribers_, isGone); }

    void raise(Args... args) const {
        if (!subscribers_)
            return;
        // Sharing the list lets a subscriber destroy the event, and keeps `add` from closing gaps in it.
        const std::shared_ptr<List> list = subscribers_;
        for (std::size_t i = 0, count = list->size(); i < count; ++i)
            (*list)[i](args...);
    }

private:
    using List = std::vector<Subscriber>;

    static bool isGone(const Subscriber& subscriber) { return !subscriber || subscriber.isTargetDead(); }

    template <class Predicate>
    void removeIf(Predicate predicate) {
        if (subscribers_)
            std::ranges::replace_if(*subscribers_, predicate, Subscriber());
    }

    std::shared_ptr<List> subscribers_;
};

/// An event that a class holds for all of its objects, as a static member. Its subscriptions last only as long as the
/// running engine: when the `Runtime` ends they all end, so that nothing subscribed in one run of the game is called
/// in the next.
template <class... Args>
class StaticEvent final : public Event<Args...>, private RuntimeScoped {
private:
    void forget() override { static_cast<Event<Args...>&>(*this) = Event<Args...>(); }
};

} // namespace engine
