/*
 * Looks up a language's own name and its setting caption in a fixed table, with fallbacks for
 * whatever the table lacks.
 */
#include "framework/localization/ui/language_names.hpp"

#include <algorithm>

namespace qtx {

using Languages::Language;

namespace {

using enum Language;

// Both views point to string literals, so they stay valid after the copy that namesOf returns is
// gone.
struct Names {
    Language lang;
    std::string_view native;
    std::string_view caption = {}; ///< Empty for the English one.
};

// Found by the `lang` field, so the order of rows is free, but each language should have one row
// because the first match wins. A caption is a complete text shown as it stands, which is why some
// repeat the native name.
constexpr Names names[] = {
    {Arabic, "العربية"},
    {Basque, "Euskara"},
    {Belarusian, "Беларуская", "Мова: Беларуская"},
    {Bulgarian, "Български"},
    {Catalan, "Català", "Idioma: català"},
    {Chinese, "中文", "语言中文"},
    {Czech, "Čeština", "Jazyk: čeština"},
    {Danish, "Dansk", "Sprog: dansk"},
    {Dutch, "Nederlands", "Taal: Nederlands"},
    {English, "English"},
    {Estonian, "Eesti"},
    {Faroese, "Føroyskt"},
    {Finnish, "Suomi", "Suomalainen"},
    {French, "Français", "Langue: Française"},
    {German, "Deutsch", "Sprache: Deutsche"},
    {Greek, "Ελληνικά", "ελληνική γλώσσα"},
    {Hebrew, "עברית"},
    {Hungarian, "Magyar"},
    {Icelandic, "Íslenska"},
    {Indonesian, "Indonesia", "Bahasa: Indonesia"},
    {Italian, "Italiano", "lingua italiana"},
    {Japanese, "日本語", "日本語"},
    {Korean, "한국어", "언어 한국어"},
    {Latvian, "Latviešu"},
    {Lithuanian, "Lietuvių"},
    {Norwegian, "Norsk", "Norsk språk"},
    {Polish, "Polski", "Język: Polski"},
    {Portuguese, "Português", "Idioma: Portugues"},
    {Romanian, "Română", "limba română"},
    {Russian, "Русский", "Язык: Русский"},
    {Slovak, "Slovenčina"},
    {Slovenian, "Slovenščina"},
    {Spanish, "Español", "Lengua: Española"},
    {Swedish, "Svenska"},
    {Thai, "ไทย"},
    {Turkish, "Türkçe", "Dil Türkçe"},
    {Ukrainian, "Українська", "Мова: Українська"},
    {Vietnamese, "Tiếng Việt", "Tiếng việt"},
    {Hindi, "हिन्दी", "भाषा हिंदी"},
    {Filipino, "Filipino"},
    {Kazakh, "Қазақ тілі"},
};

// A language without a row, such as `None`, gets a substitute with an empty caption, so callers
// need no check of their own.
Names namesOf(Language lang) {
    const Names* found = std::ranges::find(names, lang, &Names::lang);
    return found != std::end(names) ? *found : Names{lang, "Unknown Language"};
}

} // namespace

std::string_view nativeNameOf(Language lang) {
    return namesOf(lang).native;
}

// Russian has a caption and gives "Язык: Русский". Arabic has none, so "Language: " is put before
// its enum name.
std::string settingCaptionOf(Language lang) {
    const std::string_view caption = namesOf(lang).caption;
    return caption.empty() ? "Language: " + engine::nameOf(lang) : std::string(caption);
}

} // namespace qtx
