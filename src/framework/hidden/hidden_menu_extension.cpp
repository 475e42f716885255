/*
 * Gathers what the hidden menu is to show or call. The framework's own table is built afresh on
 * each call, while modules extend a list that lives for one run of the engine. A contribution
 * passes a check of its method type against its kind before it joins that list, so a reader can
 * choose the variant's alternative by the kind. The combined list is a copy with the framework's
 * entries first; priorities are carried along but not applied here.
 */
#include "framework/hidden/hidden_menu_extension.hpp"

#include "engine/core/log.hpp"
#include "engine/core/runtime_scoped.hpp"
#include "framework/ads/hidden_menu_ads_extension.hpp"
#include "framework/hidden/hidden_information.hpp"

namespace qtx {
namespace {

using Entry = HiddenMenuExtensions::Entry;

/// What the game's modules add as they register, once in each run of the engine.
std::vector<Entry>& added() {
    static engine::PerRun<std::vector<Entry>> entries;
    return *entries;
}

/// The framework's own contributions, in the order in which they are found.
std::vector<Entry> frameworkEntries() {
    using enum HiddenMenuExtension;
    // These entries do not go through `suits`, so whoever adds one must pair kind and method type
    // by hand: a `Utility` needs a `RowMethod`, a `GUIBlock` a `BlockMethod`.
    return {
        {{Utility, 100},
         "qtx.QTXDebugExtensions.AddDebugToggleToHiddenMenu",
         HiddenMenuExtensions::RowMethod{&QTXDebugExtensions::AddDebugToggleToHiddenMenu}},
        {{Utility, 0},
         "qtx.QTXSettings.AddUnlockProgressToHiddenMenu",
         HiddenMenuExtensions::RowMethod{&HiddenMenuSettings::AddUnlockProgressToHiddenMenu}},
        {{BuildInfo, 100},
         "qtx.HiddenMenuAdsExtension.AddAdsInfo",
         HiddenMenuExtensions::BuildInfoMethod{&HiddenMenuAdsExtension::AddAdsInfo}},
        {{Utility, 0},
         "qtx.HiddenMenuAdsExtension.AddDebugModeToggle",
         HiddenMenuExtensions::RowMethod{&HiddenMenuAdsExtension::AddDebugModeToggle}},
        {{GUIBlock, -100},
         "qtx.HiddenMenuAdsExtension.OnCreateMenu",
         HiddenMenuExtensions::BlockMethod{&HiddenMenuAdsExtension::OnCreateMenu}},
        {{OnClosed, 0},
         "qtx.HiddenMenuAdsExtension.OnClosedMenu",
         HiddenMenuExtensions::ClosedMethod{&HiddenMenuAdsExtension::OnClosedMenu}},
    };
}

bool suits(HiddenMenuExtension type, const HiddenMenuExtensions::Method& method) {
    switch (type) {
    case HiddenMenuExtension::BuildInfo:
        return std::holds_alternative<HiddenMenuExtensions::BuildInfoMethod>(method);
    case HiddenMenuExtension::Utility:
    case HiddenMenuExtension::GUILine:
        return std::holds_alternative<HiddenMenuExtensions::RowMethod>(method);
    case HiddenMenuExtension::GUIBlock:
        return std::holds_alternative<HiddenMenuExtensions::BlockMethod>(method);
    case HiddenMenuExtension::OnClosed:
        return std::holds_alternative<HiddenMenuExtensions::ClosedMethod>(method);
    }
    // Reached for a number outside the enumerators, such as a cast one; `add` then refuses the
    // contribution.
    return false;
}

} // namespace

bool HiddenMenuExtensions::add(HiddenMenuExtensionAttribute attribute, std::string target, Method method) {
    if (!suits(attribute.type, method)) {
        engine::Log::error("Hidden menu extension {} does not suit the kind {}", target,
                           engine::nameOf(attribute.type));
        return false;
    }
    added().push_back({attribute, std::move(target), method});
    return true;
}

void HiddenMenuExtensions::remove(std::string_view target) {
    // Drops each added entry with this name, since `add` accepts duplicates. The framework's
    // entries are not in this list and stay.
    std::erase_if(added(), [&](const Entry& entry) { return entry.target == target; });
}

std::vector<Entry> HiddenMenuExtensions::discover() {
    std::vector<Entry> all = frameworkEntries();
    all.insert(all.end(), added().begin(), added().end());
    return all;
}

} // namespace qtx
