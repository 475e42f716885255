#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The standard alphabet, padded, on one line.
std::string encodeBase64(std::string_view bytes);
/// Skips white space. Gives nothing for a foreign character, wrong padding or a text that is cut short.
std::optional<std::string> decodeBase64(std::string_view text);

} // namespace engine
