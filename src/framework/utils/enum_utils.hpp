#pragma once

#include "engine/text/enum_names.hpp"
#include "engine/text/strings.hpp"
#include "framework/utils/collections.hpp"

namespace qtx::Utils {

/// Puts the value's name in a set of strings.
void Add(auto& list, engine::NamedEnum auto value) {
    list.insert(engine::nameOf(value));
}

template <engine::NamedEnum T>
T GetRandomEnum() {
    return GetRandomElement(enumNames(T{})).value;
}

/// Reads a member's name in any case, several joined by commas as flags, or a number.
template <engine::NamedEnum T>
T ToEnum(std::string_view value, T defaultValue = {}) {
    using Bits = std::underlying_type_t<T>;
    if (const auto number = engine::parseInt64(value))
        return std::in_range<Bits>(*number) ? static_cast<T>(*number) : defaultValue;

    const auto rows = enumNames(T{});
    Bits bits = 0;
    for (const std::string& name : engine::split(value, ',')) {
        const auto row = std::ranges::find_if(rows, [&](const auto& candidate) {
            return engine::equalsIgnoringCase(candidate.name, engine::trim(name));
        });
        if (row == rows.end())
            return defaultValue;
        bits |= static_cast<Bits>(row->value);
    }
    return static_cast<T>(bits);
}

} // namespace qtx::Utils
