/*
 * Builds controls that a framework component drives: each function makes the widgets first, then
 * adds the component and links it to them.
 */
#include "content/screens/standard_panels.hpp"

#include "content/screens/widget_parts.hpp"
#include "framework/dialogs/panels/quit_menu.hpp"
#include "framework/localization/ui/localization_change_dropdown.hpp"

namespace content {

using namespace engine;

Widget<Button> addQuitButton(const WidgetBase& parent) {
    const auto button = parent.button({"Dialogs/Quit", "Quit"}, "power_settings_new");
    auto& menu = button.add<qtx::QuitMenu>();
    button->clicked.add(&menu, [&menu] { menu.ShowQuitDialogue(); });
    return button;
}

Box addLanguageDropdown(const WidgetBase& parent) {
    const Box row = parent.row().named("Language setting").height(Theme::controlHeight);
    row.icon("language", Theme::iconSize, Theme::mutedText);
    addCaption(row, "", Theme::label, Theme::text).grow();
    // The component's two fields are set in the same assemble call that adds it, so keep them
    // together. The caption is the one that addCaption put in the row.
    assemble([&] {
        const auto dropdown = row.dropdown().width(200);
        auto& choice = row.add<qtx::LocalizationChangeDropdown>();
        choice._currentLanguage = row.caption();
        choice._dropdown = dropdown;
    });
    return row;
}

} // namespace content
