/*
 * Turns the content of a language file into a list of key and text pairs and looks texts up in it.
 * TryParse picks a reader by format; a reader either returns entries, returns nothing if there is
 * no table, or throws on malformed input. A table with zero entries still counts as a result.
 */
#include "framework/localization/localization_text.hpp"

#include "engine/text/format.hpp"
#include "engine/text/strings.hpp"
#include "framework/localization/csv_reader.hpp"
#include "framework/services/qtx_debug.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace qtx {

using namespace engine;

namespace {

using Entries = std::vector<LocalTextData>;

Entries readJson(std::string_view content) {
    // Read in place: a copy recurses, and a download may be nested deeply enough to overflow the stack.
    nlohmann::json document = nlohmann::json::parse(content);
    // `document` has to be non-const: its operator[] then adds a null for a missing "data", and
    // looping over null gives no entries. An entry that is not an object, or a key or text that is
    // not a string, throws.
    Entries entries;
    for (const nlohmann::json& entry : document["data"])
        entries.push_back({entry.value("key", ""), entry.value("text", "")});
    return entries;
}

Entries readXml(std::string_view content) {
    pugi::xml_document document;
    if (const auto outcome = document.load_buffer(content.data(), content.size()); !outcome)
        throw std::runtime_error(outcome.description());
    const pugi::xml_node root = document.child("LocalizationText");
    if (!root)
        throw std::runtime_error("The root element is not LocalizationText");

    Entries entries;
    // A missing "data" element yields an empty node and so no entries, and a missing attribute
    // reads as an empty string.
    for (const pugi::xml_node entry : root.child("data").children("String"))
        entries.push_back({entry.attribute("key").value(), entry.attribute("text").value()});
    return entries;
}

// A row may lack the column, which gives an empty text. Other cells are converted from whatever
// type the reader chose, and lose the spaces around them.
std::string cellText(const CSVReader::Row& row, std::string_view column) {
    const auto cell = row.find(column);
    if (cell == row.end())
        return {};
    return std::string(trim(std::visit([](const auto& value) { return toText(value); }, cell->second)));
}

// The first row stands for the whole table when the columns are checked. For the language
// "French", a row with Keys "play", English "Play" and French "Jouer" becomes the pair "play" and
// "Jouer".
std::optional<Entries> readCsv(std::string_view content, std::string_view language) {
    constexpr std::string_view keyColumn = "Keys";
    const std::vector<CSVReader::Row> rows = CSVReader::Read(content);
    if (rows.empty() || !rows.front().contains(language) || !rows.front().contains(keyColumn))
        return std::nullopt;
    Entries entries;
    for (const CSVReader::Row& row : rows)
        entries.push_back({cellText(row, keyColumn), cellText(row, language)});
    return entries;
}

// Only the CSV reader needs `language`, since the other formats hold one language per file.
std::optional<Entries> read(std::string_view content, TextFormat format, std::string_view language) {
    switch (format) {
    case TextFormat::JsonSingleRoot:
    case TextFormat::JsonSeveralRoot:
        return readJson(content);
    case TextFormat::XmlSingleRoot:
    case TextFormat::XmlSeveralRoot:
        return readXml(content);
    case TextFormat::Obsolete:
        return readCsv(content, language);
    default:
        return std::nullopt;
    }
}

} // namespace

// Searches from the front, so the first of two equal keys wins. A key found with an empty text
// returns that empty text, not the default. For a missing "play", the default "Play" is returned
// silently, while an empty default logs an error and gives "####".
std::string LocalizationText::get(std::string_view key, std::string_view defVal) const {
    if (const auto found = std::ranges::find(data, key, &LocalTextData::key); found != data.end())
        return found->text;
    if (!defVal.empty())
        return std::string(defVal);
    QTXDebugExtensions::Error(QTXDebug::Localization, fmt::format("Text with key '{}'  does not exist .", key));
    return std::string(empty);
}

bool LocalizationText::TryParse(std::string_view content, TextFormat format, std::shared_ptr<LocalizationText>& result,
                                std::string_view lang_key) {
    // Reset before anything can throw, so the caller never keeps an old table after a failure.
    result.reset();
    // Blank content is sorted out here because the JSON and XML readers would throw on it.
    if (trim(content).empty())
        return false;
    if (auto entries = read(content, format, lang_key)) {
        result = std::make_shared<LocalizationText>();
        result->data = std::move(*entries);
    }
    return result != nullptr;
}

} // namespace qtx
