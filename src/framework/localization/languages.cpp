#include "framework/localization/languages.hpp"

#include "framework/services/qtx_settings.hpp"

namespace qtx::Languages {

int IndexOfLocalStorage(Language lang) {
    const std::vector<Language>& local = QTXSettings::settings().localized_local_storage;
    const auto found = std::ranges::find(local, lang);
    return lang == Language::None || found == local.end() ? -1 : static_cast<int>(found - local.begin());
}

} // namespace qtx::Languages
