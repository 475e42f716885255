#pragma once

#include "engine/text/enum_names.hpp"

#include <array>
#include <cstdint>

namespace qtx {

/// How the language tables are written. Single and several roots are read alike.
enum class TextFormat : std::uint8_t {
    none = 0, ///< No table is loaded.
    JsonSingleRoot = 1,
    XmlSingleRoot = 2,
    Obsolete = 3, ///< One CSV table for all languages.
    JsonSeveralRoot = 4,
    XmlSeveralRoot = 5,
};

constexpr auto enumNames(TextFormat) {
    using enum TextFormat;
    return std::to_array<engine::EnumName<TextFormat>>({
        {none, "none"},
        {JsonSingleRoot, "JsonSingleRoot"},
        {XmlSingleRoot, "XmlSingleRoot"},
        {Obsolete, "Obsolete"},
        {JsonSeveralRoot, "JsonSeveralRoot"},
        {XmlSeveralRoot, "XmlSeveralRoot"},
    });
}

} // namespace qtx
