#pragma once

#include "engine/core/event.hpp"

namespace qtx {

/// A value that tells when it changes, and knows whether it was ever set. A null pointer or handle counts as unset.
template <class T>
class ObservableValue {
public:
    engine::Event<T /*from*/, T /*to*/> OnChanged; ///< The first `from` is the type's default.

    ObservableValue() = default;
    /// Makes a new holder, without subscribers: to change the one you have, call `Set`.
    ObservableValue(T value) { Set(std::move(value)); }

    bool HasValue() const { return _hasValue; }
    /// Throws while unset.
    const T& Value() const {
        if (!_hasValue)
            throw std::logic_error("The observable value is not set");
        return _value;
    }
    operator T() const { return Value(); }

    void Set(T value) {
        const T from = std::exchange(_value, value);
        _hasValue = !isNull(value);
        if (from != value)
            OnChanged.raise(from, value);
    }

private:
    static bool isNull([[maybe_unused]] const T& value) {
        if constexpr (requires { *value; })
            return !value;
        else
            return false;
    }

    bool _hasValue = false;
    T _value{};
};

} // namespace qtx
