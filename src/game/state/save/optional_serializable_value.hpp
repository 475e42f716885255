#pragma once

#include "engine/math/color.hpp"

#include <stdexcept>

namespace game {

/// What a saved value reads as when nothing has been put in it.
template <class T>
inline constexpr T zeroValue{};
template <>
inline constexpr engine::Color zeroValue<engine::Color> = engine::Color::clear;

/// A saved value that the player may not have chosen yet. Assign a `T` to set it.
template <class T>
struct OptionalSerializableValue {
    bool _hasValue = false;
    T _value = zeroValue<T>;

    OptionalSerializableValue() = default;
    OptionalSerializableValue(T value) : _hasValue(true), _value(value) {}

    bool HasValue() const { return _hasValue; }
    /// Throws if it is empty.
    T Value() const {
        if (!_hasValue)
            throw std::logic_error("The optional value is empty");
        return _value;
    }
    T valueOr(T fallback) const { return _hasValue ? _value : fallback; }
    operator T() const { return Value(); }
    void Clear() { *this = {}; }
};

} // namespace game
