#pragma once

#include "framework/localization/language.hpp"

namespace qtx::Languages {

/// Its place among the languages that are packaged with the game; -1 if it is not one of them, and for `None`.
int IndexOfLocalStorage(Language lang);

inline bool IsLocalStorage(Language lang) {
    return IndexOfLocalStorage(lang) >= 0;
}

} // namespace qtx::Languages
