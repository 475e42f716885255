/*
 * Turns comma-separated text into rows keyed by the header line: the text is cut into lines, each
 * line into fields, and each field into a whole number, a fraction or a string.
 */
#include "framework/localization/csv_reader.hpp"

#include "engine/text/strings.hpp"

#include <algorithm>

namespace qtx::CSVReader {

using namespace engine;

namespace {

/// At each comma that has an even number of quotes after it.
std::vector<std::string> splitFields(std::string_view line) {
    // In `a,"b,c"` the first comma has two quotes ahead and splits; the second has one and stays
    // in its field.
    auto quotesAhead = std::ranges::count(line, '"');
    std::vector<std::string> fields(1);
    for (const char character : line) {
        quotesAhead -= character == '"';
        if (character == ',' && quotesAhead % 2 == 0)
            fields.emplace_back();
        else
            fields.back() += character;
    }
    return fields;
}

Value toValue(std::string field) {
    field.erase(0, field.find_first_not_of('"'));
    field.erase(field.find_last_not_of('"') + 1);
    std::erase(field, '\\');
    // Whole numbers are tried first, so 7 becomes an int and 7.5 a float. What neither parser
    // accepts stays text.
    if (const auto whole = parseInt(field))
        return *whole;
    if (const auto number = parseFloat(field))
        return *number;
    return field;
}

} // namespace

std::vector<Row> Read(std::string_view data) {
    // A two-character line break leaves an empty line, which is skipped like any other.
    const std::vector<std::string> lines = split(replaceAll(data, "\r", "\n"), '\n');
    if (lines.size() < 2)
        return {};
    const std::vector<std::string> header = splitFields(lines.front());

    std::vector<Row> rows;
    for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
        const std::vector<std::string> fields = splitFields(*line);
        if (fields.front().empty())
            continue;
        Row& row = rows.emplace_back();
        // A short line leaves its last columns out of the row, and fields beyond the header are
        // dropped.
        for (std::size_t i = 0; i < std::min(header.size(), fields.size()); ++i)
            row[header[i]] = toValue(fields[i]);
    }
    return rows;
}

} // namespace qtx::CSVReader
