#pragma once

#include <string>

namespace content {

/// The table of one language as the game reads it: the texts of every topic file in its folder.
std::string languageTable(const std::string& language);

/// Makes a table of each folder in assets/languages. Its files are one to a topic, each a JSON object of texts by key,
/// and a new text goes into the file of the same name for every language.
void registerLanguageTables();

} // namespace content
