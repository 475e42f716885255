#pragma once

namespace content {

/// Makes a table of each folder in assets/languages. Its files are one to a topic, each a JSON object of texts by key,
/// and a new text goes into the file of the same name for every language.
void registerLanguageTables();

} // namespace content
