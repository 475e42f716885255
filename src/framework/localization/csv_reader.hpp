#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace qtx::CSVReader {

using Value = std::variant<int, float, std::string>;
using Row = std::map<std::string, Value, std::less<>>; ///< By the names in the header line.

/// A comma inside quotes belongs to its field, which loses its outer quotes and all backslashes. A line whose first
/// field is empty is skipped, and a field cannot span lines.
std::vector<Row> Read(std::string_view data);

} // namespace qtx::CSVReader
