#include "content/screens/standard_panels.hpp"

#include "content/screens/flags.hpp"
#include "content/screens/widget_parts.hpp"
#include "framework/dialogs/buttons/button_handlers.hpp"
#include "framework/dialogs/panels/pause_panel.hpp"
#include "framework/dialogs/panels/quit_menu.hpp"
#include "framework/localization/ui/lang_button.hpp"
#include "framework/localization/ui/lang_toggle.hpp"
#include "framework/localization/ui/localization_change_dropdown.hpp"
#include "framework/localization/ui/sliding_panel.hpp"

namespace content {
namespace {

using namespace engine;

constexpr Vec2 flagSize(60, 40);
constexpr Vec2 flagCell(84, Theme::controlHeight);
constexpr int flagsInView = 2;

/// With an empty caption that takes the spare room.
Box addLanguageRow(const WidgetBase& parent) {
    const Box row = parent.row().named("Language setting").height(Theme::controlHeight);
    row.icon("language", Theme::iconSize, Theme::mutedText);
    addCaption(row, "", Theme::label, Theme::text).grow();
    return row;
}

void buildFlagToggle(Object& root) {
    const Box cell = becoming(root).box().size(flagCell.x, flagCell.y);
    cell.add<SpriteImage>(nullptr, Color::clear);
    const auto flag = cell.image(nullptr).named("Flag").size(flagSize.x, flagSize.y);
    Toggle& toggle = cell.add<Toggle>();
    toggle.targetGraphic = flag;
    toggle.checkmark = flag.image(frameSprite(12, 3), Theme::accent).named("Selection").fill(-6);
    cell.add<qtx::LangToggle>();
}

/// The drawer rests just right of a window that hides it, and slides left into view.
qtx::SlidingPanel& addFlagDrawer(const Box& row) {
    const Vec2 size(flagsInView * flagCell.x, flagCell.y);
    const Box window = row.box("Drawer window").size(size.x, size.y);
    window->setPivot(toShare(Anchor::Right));
    window.add<Mask>();

    const Box drawer = window.box("Drawer");
    drawer->place(Anchor::Right, {}, size).setPivot(toShare(Anchor::Left));
    addPlate(drawer, Theme::controlRadius, Theme::well);
    const auto list = drawer.scrollRow(0).fill();
    list.part("Viewport").fill();
    list->content->object().add<ToggleGroup>();

    auto& panel = drawer.add<qtx::SlidingPanel>();
    panel.scroller = list;
    panel.slide_direction = {-1, 0};
    panel.sliderDeuration = 0.2f;
    return panel;
}

} // namespace

Widget<Button> addQuitButton(const WidgetBase& parent) {
    const auto button = parent.button({"Dialogs/Quit", "Quit"}, "power_settings_new");
    auto& menu = button.add<qtx::QuitMenu>();
    button->clicked.add(&menu, [&menu] { menu.ShowQuitDialogue(); });
    return button;
}

DialogFrame addPausePanel(const WidgetBase& parent) {
    const DialogFrame frame = parent.dialog({"Dialogs/Paused", "Paused"}, 440);
    frame.close.add<qtx::PauseButton>();
    frame.buttons.primaryButton({"Dialogs/Resume", "Resume"}, "play_arrow").add<qtx::PauseButton>();
    assemble([&] {
        auto& panel = frame.root.add<qtx::PausePanel>();
        panel.pannel = frame.panel.object().transform();
        panel.blocker = frame.blocker.object();
    });
    return frame;
}

Box addLanguageDropdown(const WidgetBase& parent) {
    const Box row = addLanguageRow(parent);
    assemble([&] {
        const auto dropdown = row.dropdown().width(200);
        auto& choice = row.add<qtx::LocalizationChangeDropdown>();
        choice._currentLanguage = row.caption();
        choice._dropdown = dropdown;
    });
    return row;
}

Box addLanguageFlags(const WidgetBase& parent) {
    const Box row = addLanguageRow(parent);
    assemble([&] {
        qtx::SlidingPanel& drawer = addFlagDrawer(row);
        const auto opener = row.button("").named("Language").padding({Theme::small, Theme::gap, 0, 0});
        opener.caption().hidden();
        opener->clicked.add(&drawer, &qtx::SlidingPanel::ShowMenu);
        drawer.Rotator = opener.icon("chevron_left", Theme::iconSize, Theme::accent).object().transform();

        auto& flag = opener.image(nullptr).named("Flag").size(flagSize.x, flagSize.y).add<qtx::LangButton>();
        flag.lang_array = flagSprites();
        flag.parentSettings = row.object();
        flag.language_text = row.caption();
        flag.toggles_parrent = drawer.scroller->content->transform();
        flag.toggle_prefab = {"Flag", &buildFlagToggle};
        flag.SpawnToggles();
    });
    return row;
}

} // namespace content
