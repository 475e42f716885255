#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// One row of an enum's name table. The table is a function beside the enum:
///
///     constexpr auto enumNames(Gear) { return std::to_array<engine::EnumName<Gear>>({{Gear::Low, "Low"}, ...}); }
template <class Enum>
struct EnumName {
    Enum value;
    std::string_view name;
};

template <class Enum>
concept NamedEnum = requires(Enum value) {
    enumNames(value);
};

/// The value's name, or its number when the table has none for it.
template <NamedEnum Enum>
std::string nameOf(Enum value) {
    for (const EnumName<Enum>& row : enumNames(value))
        if (row.value == value)
            return std::string(row.name);
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum Enum>
std::optional<Enum> parseEnum(std::string_view name) {
    for (const EnumName<Enum>& row : enumNames(Enum{}))
        if (row.name == name)
            return row.value;
    return std::nullopt;
}

} // namespace engine
