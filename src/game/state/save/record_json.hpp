#pragma once

#include "engine/core/result.hpp"

#include <string>
#include <string_view>

namespace game {

// The stored form of `PlayerProgress` and of the tables that remote configuration can replace, which are listed at the
// end of record_json.cpp.

/// Always gives a text that `fromJson` accepts: a number that is not finite is written as 0, and bytes that are not
/// UTF-8 are replaced.
template <class Record>
std::string toJson(const Record& record);

/// A missing key keeps its default, an unknown one is ignored, and a list replaces the default list. It fails, naming
/// the field, if the text is not JSON, or a value is of the wrong type or too large for its field.
template <class Record>
engine::Result<Record> fromJson(std::string_view text);

} // namespace game
