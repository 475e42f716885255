#pragma once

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

} // namespace qtx
