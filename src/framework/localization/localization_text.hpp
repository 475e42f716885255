#pragma once

#include "framework/localization/language.hpp"
#include "framework/localization/text_format.hpp"

#include <memory>
#include <vector>

namespace qtx {

struct LocalTextData {
    std::string key;
    std::string text;

    bool operator==(const LocalTextData&) const = default;
};

/// The texts of one language. As a file it is one of:
///
///     {"data": [{"key": "play", "text": "Play"}]}
///     <LocalizationText><data><String key="play" text="Play"/></data></LocalizationText>
///     a CSV table with the column "Keys" and one column for each language
struct LocalizationText {
    static constexpr std::string_view empty = "####"; ///< Shown for a missing key.

    Languages::Language loaded_lang = Languages::Language::None; ///< Set by the manager; not part of the file.
    std::vector<LocalTextData> data;                             ///< In the file's order.

    /// The first text under exactly that key, else `defVal`. If that is empty too: an error, and "####".
    std::string get(std::string_view key, std::string_view defVal) const;

    /// False, with no result, if `content` holds no table: it is blank, or a CSV without rows or without the column
    /// `lang_key`. Malformed JSON or XML throws.
    static bool TryParse(std::string_view content, TextFormat format, std::shared_ptr<LocalizationText>& result,
                         std::string_view lang_key);
};

} // namespace qtx
