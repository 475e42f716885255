#include "framework/services/path_info.hpp"

#include "engine/platform/files.hpp"
#include "engine/text/strings.hpp"
#include "framework/localization/languages.hpp"
#include "framework/services/qtx_settings.hpp"

namespace qtx {

using namespace engine;

namespace {

std::string asFolder(std::string_view name) {
    return name.empty() ? std::string() : std::string(name).append(PathInfo::separator);
}

std::string_view unifiedName(Platform platform) {
    switch (platform) {
    case Platform::Android:
        return PathInfo::android_unified;
    case Platform::IPhone:
        return PathInfo::ios_unified;
    case Platform::Editor:
        return "Editor";
    default:
        return "Desktop";
    }
}

} // namespace

const std::string& PathInfo::storage() const {
    return IsUnique() ? prefix : QTXSettings::settings().global_bundle_storage_path;
}

std::string PathInfo::fileName(Language lang) const {
    return lang == Language::None ? postfix : toLower(nameOf(lang)) + postfix;
}

std::string PathInfo::GetRoot(Language lang, bool allow_local_lang) const {
    return allow_local_lang && Languages::IsLocalStorage(lang) ? std::string() : storage();
}

bool PathInfo::IsHttps(Language lang, bool allow_local_lang) const {
    return GetRoot(lang, allow_local_lang).starts_with("https://");
}

std::string PathInfo::Path(Language lang, std::string_view local_root, std::string_view platform,
                           std::string_view version, bool allow_local_lang) const {
    const std::string root = GetRoot(lang, allow_local_lang);
    if (root.empty())
        return asFolder(local_root) + asFolder(platform) + fileName(lang);
    return root + asFolder(platform) + asFolder(version) + fileName(lang);
}

std::string PathInfo::Path(Language lang, std::string_view platform, std::string_view version) const {
    return Path(lang, Files::assetFolder().string(), platform, version, true);
}

std::string PathInfo::Path(Language lang) const {
    return Path(lang, GetPlatformFolderName(), QTXSettings::settings().global_assets_version_folder());
}

std::string PathInfo::PathResource(Language lang, bool allow_local_lang, bool force_local) const {
    return GetRootForResource(lang, allow_local_lang, force_local) + fileName(lang);
}

std::string PathInfo::GetRootForResource(Language lang, bool allow_local_lang, bool force_local) const {
    const std::string& root = storage();
    const bool isLocal = force_local || (allow_local_lang && Languages::IsLocalStorage(lang));
    const std::size_t last = root.rfind(separator);
    if (!isLocal || last == std::string::npos || last == 0)
        return root;
    const std::size_t before = root.rfind(separator, last - 1);
    return before == std::string::npos ? root : root.substr(before + 1);
}

std::string PathInfo::GetPlatformFolderName(Platform platform) {
    return std::string(unifiedName(platform)).append(postfix_bundles);
}

std::uint32_t PathInfo::GetHashCode() const {
    const std::hash<std::string> hash;
    return static_cast<std::uint32_t>(hash(postfix) - 1521134295 * hash(prefix) + 1637367427);
}

} // namespace qtx
