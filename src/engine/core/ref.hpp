#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>

namespace engine {

/// Unique for the run and growing with each new thing; never 0.
using InstanceId = std::uint32_t;

/// The base of everything that a `Ref` can point at. Made and destroyed on the main thread only.
class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    InstanceId instanceId() const { return id_; }
    bool isDestroyed() const { return *slot_ != id_; }

protected:
    Tracked();
    ~Tracked() { expireRefs(); }

    /// Turns every handle to this false, ahead of the memory being freed.
    void expireRefs();

private:
    template <class>
    friend class Ref;

    InstanceId id_;
    InstanceId* slot_; ///< Holds `id_` while this lives. Slots are reused but never freed.
};

struct DeadRefError : std::logic_error {
    DeadRefError() : logic_error("Use of an empty or destroyed reference") {}
};

[[noreturn]] void throwDeadRef();

/// A checked handle: false once its target is destroyed, and throwing `DeadRefError` if used then.
/// `T` may be incomplete wherever the handle is only stored, copied or tested.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : target_(&target) {
        const Tracked& tracked = target;
        slot_ = tracked.slot_;
        id_ = tracked.id_;
    }
    Ref(T* target) : Ref(target ? Ref(*target) : Ref()) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or null if there is none or it is destroyed.
    T* get() const { return slot_ && *slot_ == id_ ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

    T& operator*() const {
        T* target = get();
        if (!target) [[unlikely]]
            throwDeadRef();
        return *target;
    }
    T* operator->() const { return &**this; }

    /// Stays readable after the target's death; 0 for a handle that never had a target.
    InstanceId instanceId() const { return id_; }

    /// All dead and empty handles are equal.
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* target_ = nullptr;
    const InstanceId* slot_ = nullptr;
    InstanceId id_ = 0;
};

} // namespace engine
