/*
 * Loads the project's settings once into an engine system and answers from that copy. The first
 * call of settings() creates the system, whose constructor also hands the static-awake flag on to
 * AwakeStatic.
 */
#include "framework/services/qtx_settings.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/system.hpp"
#include "framework/services/awake_static.hpp"
#include "framework/services/const_settings.hpp"

namespace qtx {
namespace {

struct LoadedSettings : engine::System {
    QTXSettingsData data;

    LoadedSettings() {
        if (const auto resource = engine::Resources::load<QTXSettingsData>(QTXSettings::resourcePath))
            data = *resource;
        AwakeStatic::enabled = data.static_awake_initialization;
    }
};

} // namespace

// The marker is tested first, or it would be returned as a version. A custom 7 gives 7.
std::uint32_t QTXSettingsData::global_assets_version() const {
    if (custom_global_assets_version == PathInfo::without_version_folder)
        return 1;
    return custom_global_assets_version == 0 ? ConstSettings::GetVersionNumber() : custom_global_assets_version;
}

// Tests the marker itself, because global_assets_version() turns it into 1 and the folder would be
// named "1".
std::string QTXSettingsData::global_assets_version_folder() const {
    if (custom_global_assets_version == PathInfo::without_version_folder)
        return {};
    return std::to_string(global_assets_version());
}

QTXSettingsData& QTXSettings::settings() {
    return engine::engineSystem<LoadedSettings>().data;
}

} // namespace qtx
