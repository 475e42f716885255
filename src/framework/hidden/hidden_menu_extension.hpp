#pragma once

#include "engine/text/enum_names.hpp"

#include <array>
#include <string>
#include <variant>
#include <vector>

namespace engine {
class RectTransform;
}

namespace qtx {

/// What a contribution to the hidden menu adds, and when it is called.
enum class HiddenMenuExtension { BuildInfo = 0, Utility = 1, GUILine = 2, GUIBlock = 3, OnClosed = 4 };

constexpr auto enumNames(HiddenMenuExtension) {
    using enum HiddenMenuExtension;
    return std::to_array<engine::EnumName<HiddenMenuExtension>>({{BuildInfo, "BuildInfo"},
                                                                 {Utility, "Utility"},
                                                                 {GUILine, "GUILine"},
                                                                 {GUIBlock, "GUIBlock"},
                                                                 {OnClosed, "OnClosed"}});
}

/// Marks a function as a contribution to the hidden menu. Higher priorities are called first within a kind.
struct HiddenMenuExtensionAttribute {
    HiddenMenuExtension type;
    int priority = 0;
};

/// The contributions that the menu finds when it is built.
class HiddenMenuExtensions {
public:
    using BuildInfoMethod = void (*)(std::string& infoBuilder);
    /// Utility: the current control row; GUILine: the vertical group of the rows.
    using RowMethod = void (*)(engine::RectTransform& parent);
    /// Returns the new content height.
    using BlockMethod = float (*)(engine::RectTransform& content, float contentHeight);
    using ClosedMethod = void (*)();
    using Method = std::variant<BuildInfoMethod, RowMethod, BlockMethod, ClosedMethod>;

    struct Entry {
        HiddenMenuExtensionAttribute attribute;
        std::string target; ///< The declaring type's full name, a dot and the function's name.
        Method method;
    };

    /// A game module's contribution, kept for the rest of the run. One whose method does not suit its kind is refused
    /// with an error.
    static bool add(HiddenMenuExtensionAttribute attribute, std::string target, Method method);
    static void remove(std::string_view target);

    /// The framework's own and then the added ones, in that order, before sorting.
    static std::vector<Entry> discover();
};

} // namespace qtx
