#pragma once

#include "engine/core/runtime_scoped.hpp"
#include "framework/localization/text_format.hpp"
#include "framework/services/path_info.hpp"

#include <vector>

namespace qtx {

/// How a scene transition covers the screen; `Default` defers to the project settings.
enum class TransitionMethod { Default = 0, Tween = 1, None = 2 };

/// What a project tells the framework, as the resource "ProjectSettings".
struct QTXSettingsData {
    std::string android_policy_url; ///< The privacy policy's page; empty for none, like the three below.
    std::string ios_policy_url;
    std::string android_terms_url;
    std::string ios_terms_url;

    bool audio_controller_debug = false; ///< Turns the log channel `Audio` on.
    bool scene_loader_debug = false;     ///< Turns the log channel `SceneLoader` on.

    float transition_duration = 0.5f;          ///< Seconds of each fade of a scene transition.
    std::string first_scene_name = "MainMenu"; ///< Where the boot scene leads.
    std::string splash_video_path;             ///< Empty for no splash.
    TransitionMethod transition_method = TransitionMethod::Tween;

    std::vector<Languages::Language> available_languages{Languages::Language::English, Languages::Language::Russian};
    std::vector<Languages::Language> localized_local_storage; ///< Packaged with the game, so never downloaded.
    TextFormat locale_text_format = TextFormat::none;
    PathInfo localized_text_path{"LanguageText/Text", ""};

    bool asset_bundle_storage_enabled = false; ///< Whether content is downloaded.
    std::string global_bundle_storage_path;    ///< The download root, ending in "/".
    /// The version of the downloads; 0 follows the application's.
    std::uint32_t custom_global_assets_version = PathInfo::without_version_folder;

    bool interstitial_ad_startup_delay = true; ///< Keeps interstitials away for one interval after launch.
    bool static_awake_initialization = true;   ///< False switches the framework's entry points off.

    std::string hidden_menu_access_code = "7358"; ///< The PIN of the hidden menu's gate; never logged or shown.

    // The stores' public sites, whose pages describe the game, as "https://host"; empty where the game reads none.
    std::string android_store_site;    ///< Its web pages of applications and developers.
    std::string ios_store_lookup_site; ///< The iPhone store's lookup service.
    std::string ios_store_site;        ///< The iPhone store's web pages of developers.

    std::uint32_t global_assets_version() const;
    /// Empty when the downloads have no version folder.
    std::string global_assets_version_folder() const;
};

class QTXSettings {
public:
    static constexpr std::string_view resourcePath = "ProjectSettings";

    static inline engine::PerRun<bool> isUnlockedProgress{false}; ///< A tester's switch in the hidden menu.

    /// Loaded at the first call and kept for the run; the defaults if the project has no such resource.
    static QTXSettingsData& settings();
    static QTXSettingsData& container() { return settings(); }

    static bool AllowedAssetBundles() { return settings().asset_bundle_storage_enabled; }
};

} // namespace qtx
