#pragma once

#include "engine/core/runtime_scoped.hpp"
#include "framework/services/catched_exception.hpp"

#include <iterator>

namespace qtx {

/// An event that no subscriber can break: each is listed once, and one that throws, or whose target was destroyed
/// without unsubscribing, is logged and dropped while the others still run. Main thread only.
template <class... Args>
class SafeEvent {
public:
    using Subscriber = engine::Delegate<Args...>;

    SafeEvent() = default;
    explicit SafeEvent(Subscriber call) { add(std::move(call)); }
    SafeEvent(SafeEvent&&) noexcept = default;
    SafeEvent& operator=(SafeEvent&&) noexcept = default;

    /// Nothing happens if `call` is empty or subscribed already.
    void add(Subscriber call) {
        if (!invocationList)
            invocationList = std::make_shared<List>();
        if (invocationList.use_count() == 1)
            std::erase_if(*invocationList, std::not_fn(isPresent));
        if (call && std::ranges::find(*invocationList, call) == invocationList->end())
            invocationList->push_back(std::move(call));
    }
    template <class Target, class Function>
    void add(Target* target, Function function) {
        add(Subscriber(target, std::move(function)));
    }

    void remove(const Subscriber& call) {
        if (invocationList)
            std::ranges::replace(*invocationList, call, Subscriber());
    }
    template <class Target, class Function>
    void remove(Target* target, Function function) {
        remove(Subscriber(target, function));
    }

    /// Calls the subscribers, oldest first. One removed meanwhile is skipped; one added meanwhile is called too,
    /// unless it was the last subscriber that added it.
    void Invoke(Args... args) { walk(invocationList, args...); }
    /// Calls each present subscriber once; only those added meanwhile stay.
    void InvokeAndClear(Args... args) { walk(std::exchange(invocationList, {}), args...); }

    void Clear() {
        if (invocationList)
            std::ranges::fill(*invocationList, Subscriber());
    }

    int Count() const {
        return invocationList ? static_cast<int>(std::ranges::count_if(*invocationList, isPresent)) : 0;
    }
    explicit operator bool() const { return Count() > 0; }

    std::vector<Subscriber> GetInvocationList() const {
        std::vector<Subscriber> copy;
        if (invocationList)
            std::ranges::copy_if(*invocationList, std::back_inserter(copy), isPresent);
        return copy;
    }
    std::vector<Subscriber> CopyToList() const { return GetInvocationList(); }

private:
    using List = std::vector<Subscriber>;

    static bool isPresent(const Subscriber& call) { return static_cast<bool>(call); }

    /// Shares the list, which lets a subscriber destroy the event and keeps `add` from closing gaps in it.
    static void walk(std::shared_ptr<List> list, Args... args) {
        bool wasLast = !list || list->empty();
        for (std::size_t i = 0; !wasLast; ++i) {
            wasLast = std::none_of(list->begin() + i + 1, list->end(), isPresent);
            if (const Subscriber call = (*list)[i]; !callLogged("SafeEvent", call, args...))
                (*list)[i] = {};
        }
    }

    std::shared_ptr<List> invocationList; ///< A removed subscriber leaves an empty place.
};

/// The public face of an event whose owner acts when somebody subscribes or leaves.
template <class... Args>
struct EventAccessor {
    using Subscriber = engine::Delegate<Args...>;

    void (*onAdd)(const Subscriber&);
    void (*onRemove)(const Subscriber&);

    void add(const Subscriber& call) const { onAdd(call); }
    template <class Target, class Function>
    void add(Target* target, Function function) const {
        onAdd(Subscriber(target, std::move(function)));
    }

    void remove(const Subscriber& call) const { onRemove(call); }
    template <class Target, class Function>
    void remove(Target* target, Function function) const {
        onRemove(Subscriber(target, function));
    }
};

/// A `SafeEvent` that a class holds for all of its objects, as a static member: its subscriptions end with the running
/// engine, as those of an `engine::StaticEvent` do.
template <class... Args>
class StaticSafeEvent final : public SafeEvent<Args...>, private engine::RuntimeScoped {
private:
    void forget() override { static_cast<SafeEvent<Args...>&>(*this) = SafeEvent<Args...>(); }
};

} // namespace qtx
