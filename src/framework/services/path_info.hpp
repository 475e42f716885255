#pragma once

#include "engine/platform/device.hpp"
#include "framework/localization/language.hpp"

#include <cstdint>

namespace qtx {

/// The recipe for the path or address of a language table or of downloadable content. With `allow_local_lang`, a
/// language that is packaged with the game is taken from there, whatever the root.
class PathInfo {
public:
    using Language = Languages::Language;

    static constexpr std::string_view main_project_folder = "main";
    static constexpr std::string_view postfix_bundles = "Bundles";
    static constexpr std::string_view android_unified = "Android";
    static constexpr std::string_view ios_unified = "iOS";
    static constexpr std::string_view separator = "/";
    static constexpr std::uint32_t without_version_folder = 4294967295;

    std::string prefix;  ///< The root; "main" stands for the project's download root, and empty for none.
    std::string postfix; ///< Comes last.

    PathInfo(std::string prefix, std::string postfix) : prefix(std::move(prefix)), postfix(std::move(postfix)) {}
    PathInfo(std::string postfix, std::same_as<bool> auto unique) : postfix(std::move(postfix)) { SetUnique(unique); }

    bool IsUnique() const { return prefix != main_project_folder; }
    void SetUnique(bool unique) { prefix = unique ? std::string_view() : main_project_folder; }

    /// Empty for local content.
    std::string GetRoot(Language lang, bool allow_local_lang) const;
    bool IsHttps(Language lang, bool allow_local_lang) const;
    bool IsLocal(Language lang, bool allow_local_lang) const { return !IsHttps(lang, allow_local_lang); }

    /// Root, platform folder, version folder, language in lower case, postfix. Local content is under `local_root`, by
    /// default the asset folder, and has no version folder.
    std::string Path(Language lang, std::string_view local_root, std::string_view platform, std::string_view version,
                     bool allow_local_lang) const;
    std::string Path(Language lang, std::string_view platform, std::string_view version) const;
    std::string Path(Language lang) const;
    std::string ToString() const { return Path(Language::None, "", "", "", true); }

    /// Root, language in lower case, postfix: "LanguageText/Textenglish".
    std::string PathResource(Language lang, bool allow_local_lang, bool force_local) const;
    /// For local content the root is cut down to its last folder and what follows that.
    std::string GetRootForResource(Language lang, bool allow_local_lang, bool force_local) const;

    /// "AndroidBundles".
    static std::string GetPlatformFolderName(engine::Platform platform = engine::Device::info().platform);

    bool operator==(const PathInfo&) const = default;
    std::uint32_t GetHashCode() const;

private:
    const std::string& storage() const;
    std::string fileName(Language lang) const;
};

} // namespace qtx
