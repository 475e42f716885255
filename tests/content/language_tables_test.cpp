/*
 * Registers the language tables and checks that the English and Russian ones have the same keys,
 * with the same arguments in each text. Duplicate keys and empty texts are reported while a table
 * is read.
 */
#include "content/language_tables.hpp"

#include "engine/core/resources.hpp"
#include "framework/localization/localization_text.hpp"
#include "support/world.hpp"

#include <map>
#include <set>

namespace content {
namespace {

/// For each key, the places such as "{0" that its text has for arguments.
using Keys = std::map<std::string, std::set<std::string>>;

Keys keysOf(const std::string& language) {
    std::shared_ptr<qtx::LocalizationText> table;
    qtx::LocalizationText::TryParse(*engine::Resources::load<std::string>("LanguageText/Text" + language),
                                    qtx::TextFormat::JsonSingleRoot, table, {});
    Keys keys;
    for (const auto& [key, text] : table->data) {
        EXPECT_FALSE(keys.contains(key)) << key << " is in two " << language << " files";
        EXPECT_FALSE(text.empty()) << key << " has no " << language << " text";
        std::set<std::string>& places = keys[key];
        // Keeps the brace and one character after it, so {0} and {0:F1} count as the same place,
        // and a repeat adds nothing to the set.
        for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1))
            places.insert(text.substr(at, 2));
    }
    return keys;
}

TEST(LanguageTables, HaveTheSameKeysWithTheSameArguments) {
    const support::World world;
    registerLanguageTables();
    const Keys english = keysOf("english");
    // A known key, whose trailing space belongs to it, shows that the table isn't empty; two empty
    // tables would compare equal.
    EXPECT_TRUE(english.contains("EndlessScenario/WrongWay "));
    EXPECT_THAT(keysOf("russian"), testing::ContainerEq(english));
}

} // namespace
} // namespace content
