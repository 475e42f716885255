/*
 * Merges a language's JSON files into one JSON text, a list of key and text pairs under "data",
 * and registers a maker of it for each language.
 */
#include "content/language_tables.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/platform/files.hpp"

#include <nlohmann/json.hpp>

namespace content {

using namespace engine;

/// A file that cannot be read is logged, and costs only its own texts.
std::string languageTable(const std::string& language) {
    // Starting as an array makes an empty folder give an empty list rather than null.
    nlohmann::json entries = nlohmann::json::array();
    for (const Files::Path& file : Files::list(Files::assetFolder() / "languages" / language, ".json"))
        guarded(file.string(), [&] {
            // A value that is not a string throws here, before any entry is added, so a bad file
            // adds nothing.
            const std::map<std::string, std::string> texts = nlohmann::json::parse(*Files::read(file));
            for (const auto& [key, text] : texts)
                entries.push_back({{"key", key}, {"text", text}});
        });
    return nlohmann::json{{"data", entries}}.dump();
}

void registerLanguageTables() {
    for (const std::string language : {"english", "russian"})
        Resources::add<std::string>("LanguageText/Text" + language, [language] { return languageTable(language); });
}

} // namespace content
