#pragma once

#include "framework/localization/language.hpp"

#include <string>

namespace qtx {

/// What a language calls itself; "Unknown Language" if that is not known.
std::string_view nativeNameOf(Languages::Language lang);
/// The caption of a language setting, such as "Язык: Русский".
std::string settingCaptionOf(Languages::Language lang);

} // namespace qtx
