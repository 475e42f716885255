/*
 * Checks how the project settings and the device description steer start-up, file paths, debug
 * channels, store links and icon names. The cases change those shared objects in place and ask
 * again, so later expectations in a case build on the earlier changes. The fixture gives each case
 * a fresh world to do this in.
 */
#include "engine/core/resources.hpp"
#include "engine/platform/files.hpp"
#include "framework/services/awake_static.hpp"
#include "framework/services/const_settings.hpp"
#include "framework/services/qtx_debug.hpp"
#include "framework/services/qtx_settings.hpp"
#include "support/world.hpp"

namespace qtx {
namespace {

using namespace engine;
using enum Languages::Language;
using support::wasLogged;

class ProjectSettings : public testing::Test {
protected:
    support::World world;
};

TEST_F(ProjectSettings, CanVetoStartUpOnceTheyHaveLoaded) {
    // The data must be registered before the first call of `settings()`, which is what loads it.
    Resources::add<QTXSettingsData>("ProjectSettings",
                                    [] { return QTXSettingsData{.static_awake_initialization = false}; });
    // Start-up is not vetoed yet, because the flag has no effect until the settings have been
    // loaded.
    EXPECT_NO_THROW(AwakeStatic::Done(typeid(void)));
    QTXSettings::settings();
    EXPECT_THROW(AwakeStatic::Done(typeid(void)), AwakeStatic::SkipAwakeStatic);
}

TEST_F(ProjectSettings, PathsFollowTheDownloadRootAndVersion) {
    QTXSettingsData& settings = QTXSettings::settings();
    const PathInfo path(".pack", false);
    // With no download root set, the path leads into the packaged assets.
    const std::string packaged = Files::assetFolder() / "AndroidBundles/english.pack";
    EXPECT_EQ(path.Path(English), packaged);

    settings.global_bundle_storage_path = "https://example.org/";
    EXPECT_EQ(path.Path(English), "https://example.org/AndroidBundles/english.pack");
    settings.custom_global_assets_version = 3;
    EXPECT_EQ(path.Path(English), "https://example.org/AndroidBundles/3/english.pack");
    settings.custom_global_assets_version = 0;
    Device::info().applicationVersion = "2.10";
    // With the custom version back at 0, the application's version fills the folder: "2.10"
    // becomes 210. The language None adds no name, which leaves the bare extension.
    EXPECT_EQ(path.Path(None), "https://example.org/AndroidBundles/210/.pack");
    EXPECT_EQ(path.ToString(), "https://example.org/.pack");

    // A language listed here is read from the package even though the download root is still set.
    settings.localized_local_storage = {English};
    EXPECT_EQ(path.Path(English), packaged);
    EXPECT_TRUE(path.IsLocal(English, true));
    // With the flag false the list is left out of account, and the same language counts as remote.
    EXPECT_TRUE(path.IsHttps(English, false));
}

TEST_F(ProjectSettings, APackagedLanguageComesFromTheResources) {
    QTXSettings::settings().localized_local_storage = {Russian};
    EXPECT_EQ(QTXSettings::settings().localized_text_path.PathResource(Russian, true, false),
              "LanguageText/Textrussian");
    const PathInfo remote("https://example.org/LanguageText/Text", "");
    // For a listed language the host is cut off the address, and the rest serves as the resource
    // name.
    EXPECT_EQ(remote.PathResource(Russian, true, false), "LanguageText/Textrussian");
    EXPECT_EQ(remote.PathResource(English, true, false), "https://example.org/LanguageText/Textenglish");
    // The last flag has the same effect for a language that is not listed.
    EXPECT_EQ(remote.PathResource(English, true, true), "LanguageText/Textenglish");
    // A prefix without a host is kept whole, leading slash included.
    EXPECT_EQ(PathInfo("/Text", "").PathResource(English, true, true), "/Textenglish");
}

TEST_F(ProjectSettings, ChannelsFollowTheirDefaultsUnlessForced) {
    using namespace QTXDebugExtensions;
    support::expectError("QTX SceneLoader ► always");
    QTXDebugExtensions::Log(QTXDebug::SceneLoader, "unheard");
    // Errors get through on a channel whose ordinary messages are switched off.
    Error(QTXDebug::SceneLoader, "always");
    EXPECT_FALSE(wasLogged("unheard"));

    QTXSettings::settings().scene_loader_debug = true;
    // A type is written by its bare name, without the namespace.
    QTXDebugExtensions::Log(QTXDebug::SceneLoader, typeid(PathInfo), ": heard");
    EXPECT_TRUE(wasLogged("QTX SceneLoader ► PathInfo: heard"));

    Device::info().isDevelopmentBuild = true;
    // Both channels are forced to the opposite of their defaults, so that the reset below shows in
    // both directions.
    SetEnabled(QTXDebug::Localization, false);
    SetEnabled(QTXDebug::Analytics, true);
    EXPECT_FALSE(IsEnabled(QTXDebug::Localization));
    EXPECT_TRUE(IsEnabled(QTXDebug::Analytics));
    setDebugModeOfAll(DebugMode::Default);
    EXPECT_TRUE(IsEnabled(QTXDebug::Localization));
    EXPECT_FALSE(IsEnabled(QTXDebug::Analytics));
}

TEST_F(ProjectSettings, StoreLinksDependOnThePlatform) {
    Device::info().applicationId = "a.b";
    // The referrer is percent-encoded: %3D stands for "=" and %26 for "&", which keeps its inner
    // parameters from being read as parameters of the link itself.
    EXPECT_EQ(ConstSettings::GetApplicationMarketURL(),
              "market://details?id=a.b&referrer=utm_source%3DOpenSelf%26utm_medium%3Dqtx_referral");
    support::expectError("GetMarketURL( app_alias ) is empty");
    EXPECT_EQ(ConstSettings::GetUTMLink("x", "source"), "");
    Device::info().platform = Platform::IPhone;
    EXPECT_THAT(ConstSettings::GetUTMLink("42", "source"), testing::EndsWith("/us/app/id42"));
    Device::info().platform = Platform::Desktop;
    EXPECT_EQ(ConstSettings::GetApplicationMarketURL(), "");
}

TEST_F(ProjectSettings, VersionNumbersJoinTheDigits) {
    // Digits are joined across whatever separates them, so "v1.0 (45)" gives 1, 0, 45 and thus
    // 1045. Text without digits gives 1, and so does a number past 32 bits: 4294967295 is the
    // largest that fits.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"1.2.3", 123}, {"v1.0 (45)", 1045}, {"beta", 1}, {"", 1}, {"4294967295", 4294967295}, {"4294967296", 1}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(ConstSettings::GetVersionNumber(text), number) << text;
}

TEST_F(ProjectSettings, IconsStayInTheirFolder) {
    EXPECT_EQ(ConstSettings::GetStorageIconPath("a/b"), world.dataFolder() / "QTXPromo/a.png");
    // The name ends at the first slash, so "../../b" becomes ".." plus ".png" and does not lead
    // out of the folder.
    EXPECT_EQ(ConstSettings::GetStorageIconPath("../../b"), world.dataFolder() / "QTXPromo/...png");
    // An empty identifier gives no path at all.
    EXPECT_FALSE(ConstSettings::GetStorageIconPath(""));
}

} // namespace
} // namespace qtx
