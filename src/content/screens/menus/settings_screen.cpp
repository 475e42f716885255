/*
 * Builds the settings canvas: a window with four tabbed pages. addSettingsScreen puts a
 * SettingsManager and a SettingsController on the root, then builds the tabs and pages, and the
 * page builders store references to their controls in the manager or in a small window component
 * on the page. When a bound control changes, its event calls a manager method that takes no
 * arguments. The controller holds the tab buttons and the pages, and SettingsTabMarks listens to
 * its panel event to recolour the tabs. Tabs and pages are matched by position, so both lists need
 * the same order.
 */
#include "content/screens/menus/settings_screen.hpp"

#include "content/screens/standard_panels.hpp"
#include "content/screens/widgets.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/layout/layout_group.hpp"
#include "framework/localization/languages.hpp"
#include "framework/localization/ui/localized_texts.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/menus/settings_controller.hpp"
#include "game/menus/settings_manager.hpp"
#include "game/menus/settings_windows.hpp"
#include "game/services/analytics_senders.hpp"

#include <fmt/format.h>

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr int sortOrder = 30; // Above the garage, which it closes.
constexpr float windowWidth = 760;
// Clear of the banner at the bottom of a 720-unit screen.
constexpr float windowHeight = 720 - Theme::margin - Theme::bannerSize.y - Theme::small;
constexpr float crashLabelWidth = 330;   // Holds "Bot Damage Multiplier:  0.20".
constexpr float maxRetreatDistance = 30; // Metres.
constexpr float maxRetreatCooldown = 30; // Seconds.
constexpr float maxRetreatDuration = 20; // Seconds.

using Handler = void (SettingsManager::*)();

// The new value is dropped: the handler takes no argument, so it has to find the value through the
// manager's own reference to the slider. That reference must be stored before the first change is
// raised.
void bind(Slider& slider, SettingsManager& manager, Handler handler) {
    slider.changed.add(&manager, [&manager, handler](float) { (manager.*handler)(); });
}

void bind(Dropdown& dropdown, SettingsManager& manager, Handler handler) {
    dropdown.changed.add(&manager, [&manager, handler](int) { (manager.*handler)(); });
}

// What a player first does with the settings, under action names such as "Settings_Shadows_Open" and
// "Settings_Shadows_2".

std::string settingName(const Words& words) {
    // Takes the part after the first slash, so "Settings/Shadows" gives "Shadows". A key without a
    // slash comes back whole, because npos + 1 wraps round to 0.
    return words.key.substr(words.key.find('/') + 1);
}

void reportFirstUse(const Widget<Slider>& slider, std::string_view setting) {
    auto& sender = slider.add<SendFirstSessionEventOnSlider>();
    sender._slider = slider;
    sender._actionName = fmt::format("Settings_{}", setting);
}

// Makes one entry for each option the dropdown has at this moment, so it must run after the
// options are set. Three options under "Shadows" give "Settings_Shadows_0" to
// "Settings_Shadows_2"; an empty dropdown gives an empty list.
std::vector<DropdownOptionAnalyticsEvent> optionActions(const Dropdown& dropdown, std::string_view setting) {
    std::vector<DropdownOptionAnalyticsEvent> actions;
    for (int index = 0; index < std::ssize(dropdown.options()); ++index)
        actions.push_back({index, fmt::format("Settings_{}_{}", setting, index)});
    return actions;
}

/// Tells a pick from the open list, which it marks, from a value that the settings set.
void reportFirstUse(const Widget<Dropdown>& dropdown, std::string_view setting) {
    // One component covers the list opening, any pick, and the pick of one option by index. For
    // "Shadows" the names are "Settings_Shadows_Open", "Settings_Shadows_Pick" and, for the second
    // option, "Settings_Shadows_1".
    auto& sender = dropdown.add<SendFirstSessionEventOnDropdownDefault>();
    sender._dropdown = dropdown;
    sender._dropdownClickActionName = fmt::format("Settings_{}_Open", setting);
    sender._sendAnyOptionSelected = true;
    sender._anyOptionSelectedActionName = fmt::format("Settings_{}_Pick", setting);
    sender._sendOptionSelect = true;
    sender._dropdownOptions = optionActions(*dropdown, setting);
    // Wraps the list's builder instead of replacing it: the capture copies the current builder
    // before the assignment overwrites it, the copy runs first, and the marker then goes on the
    // built list. A second call on the same dropdown would wrap the wrapper and add a second
    // marker.
    dropdown->listPrefab = {dropdown->listPrefab.name, [list = dropdown->listPrefab.build](Object& root) {
                                list(root);
                                root.add<DropdownListMarker>();
                            }};
}

/// Low, medium and high; medium draws without multisampling, which a software renderer cannot afford.
std::vector<settingsPreset> graphicsPresets() {
    // Positions count: addGraphics passes a button's index to clickGraphicsPreset, and its buttons
    // run Low, Medium, High in this order. A preset added here needs a button at the same place.
    return {{.renderDistVal = 0.5f, .shadwsType = 0, .shadowsDist = 0.2f, .aliasingType = 0, .anisotropicType = 0},
            {.renderDistVal = 1, .shadwsType = 1, .shadowsDist = 0.4f, .aliasingType = 0, .anisotropicType = 1},
            {.renderDistVal = 1, .shadwsType = 2, .shadowsDist = 0.6f, .aliasingType = 2, .anisotropicType = 2}};
}

Box addPanel(const Box& pages, std::string name) {
    return pages.scrollList(Theme::small).named(std::move(name)).fill().hidden();
}

void addAudio(const Box& page, SettingsManager& manager) {
    const auto volume = page.setting({"Settings/Volume", "Volume"}, "volume_up").slider(1).grow();
    manager.globalVolumeSlider = volume;
    bind(*volume, manager, &SettingsManager::changeGlobalVolume);
    reportFirstUse(volume, "Volume");
}

/// How hard the player's car crumples, and whether its wheels can be torn off.
void addDamage(const Box& page) {
    auto& window = page.add<CarDamageSettingsWindow>();
    const Box line = page.row().named("Damage setting").height(Theme::controlHeight - Theme::small);
    line.icon("compress", Theme::iconSize, Theme::mutedText);
    // Takes the icon and one gap off the width, so that icon, gap and label together span
    // crashLabelWidth, the label width of the rows that crashSetting makes.
    window._carDamageText = line.label("").width(crashLabelWidth - Theme::iconSize - Theme::gap);
    window._carDamageSlider = line.slider(1).grow();
    window._wheelsDamageToggle = page.toggle({"Settings/Wheels", "Wheels can be torn off"}, true, "car_crash");
}

/// A labelled slider of the crash settings; its window writes the label.
Ref<Slider> crashSetting(const Box& page, Ref<Text>& label, float min, float max) {
    // The label is an out parameter: the caller passes its window's own field, which gets the new
    // text here, while the slider is returned. The slider starts at its minimum, for instance at 0
    // in a range of 0 to 30 metres.
    const Box line = page.row().named("Crash setting").height(Theme::controlHeight - Theme::small);
    label = line.label("").width(crashLabelWidth);
    return line.slider(min, min, max).grow();
}

/// How hard the bots dent, and how the arena's bots back off from the player.
void addBots(const Box& page) {
    page.heading({"Settings/Bots", "Bots"});
    auto& damage = page.add<DamageSettigs>();
    damage._slider = crashSetting(page, damage._carDamageText, 0, 1);
    auto& retreat = page.add<BotsAISettingsWindow>();
    retreat._retreadDistanceSlider = crashSetting(page, retreat._retreadDistanceText, 0, maxRetreatDistance);
    retreat._cooldownForRetreatSlider = crashSetting(page, retreat._cooldownForRetreatText, 0, maxRetreatCooldown);
    retreat._retreatDurationSlider = crashSetting(page, retreat._retreatDurationText, 0, maxRetreatDuration);
}

void addGraphics(const Box& page, SettingsManager& manager) {
    const Box presets = page.row().named("Presets");
    const std::array<Words, 3> names{Words("Settings/Low", "Low"), Words("Settings/Medium", "Medium"),
                                     Words("Settings/High", "High")};
    // The same n stands for the button, the preset and the entry in graphicLevelsImage, so 1 is
    // Medium in all three. It is captured by value, since the loop has moved on by the time of a
    // click. Despite its name, the list holds the buttons' captions.
    for (int n = 0; n < std::ssize(names); ++n) {
        const auto button = presets.button(names[n]).grow();
        button->clicked.add(&manager, [&manager, n] { manager.clickGraphicsPreset(n); });
        manager.graphicLevelsImage.push_back(button.caption());
    }
    manager.presestGraphics = graphicsPresets();
    manager.onColor = Theme::accent;
    manager.offColor = Theme::text;

    // This helper and the next bind first and return the control, which the caller stores in the
    // manager afterwards. Until then a change would reach a handler whose reference is not yet
    // set, so neither may change the value after binding.
    const auto slider = [&](const Words& words, std::string_view icon, Handler handler) {
        const auto made = page.setting(words, icon).slider(1).grow();
        bind(*made, manager, handler);
        reportFirstUse(made, settingName(words));
        return made;
    };
    const auto choice = [&](const Words& words, std::string_view icon, const std::vector<Words>& options,
                            Handler handler) {
        std::vector<std::string> texts;
        // The page gets one of these components for each dropdown. The loop appends text and key
        // together, so that a position means the same option in the dropdown and in optionsKey.
        auto& translated = page.add<qtx::DropdownLocalization>();
        for (const Words& option : options) {
            texts.push_back(option.text);
            translated.optionsKey.push_back(option.key);
        }
        const auto made = page.setting(words, icon).dropdown(std::move(texts)).grow();
        translated.dropdown = made;
        bind(*made, manager, handler);
        reportFirstUse(made, settingName(words));
        return made;
    };
    const Words off{"Settings/Off", "Off"};
    manager.renderDistanceSlider =
        slider({"Settings/ViewDistance", "View distance"}, "landscape", &SettingsManager::changeRenderDistance);
    manager.shadowsDropdown =
        choice({"Settings/Shadows", "Shadows"}, "wb_sunny", {off, {"Settings/Hard", "Hard"}, {"Settings/Soft", "Soft"}},
               &SettingsManager::changeShadows);
    manager.shadowsDistanceSlider =
        slider({"Settings/ShadowDistance", "Shadow distance"}, "gradient", &SettingsManager::changeShadowsDistance);
    manager.antiAliasDropdown =
        choice({"Settings/Smoothing", "Edge smoothing"}, "blur_on",
               {off, {"Settings/Samples2", "2x"}, {"Settings/Samples4", "4x"}, {"Settings/Samples8", "8x"}},
               &SettingsManager::changeAntiAliasing);
    manager.anisotropicDropdown =
        choice({"Settings/Filtering", "Texture filtering"}, "texture",
               {off, {"Settings/On", "On"}, {"Settings/Forced", "Forced"}}, &SettingsManager::changeAnisotropic);
    // Wired by hand, because bind has no overload for a toggle; the bool is dropped in the same
    // way.
    const auto performance = page.toggle({"Settings/Performance", "Finer physics when slow"}, false, "speed");
    manager.performanceExperementToggle = performance;
    performance->changed.add(&manager, [&manager](bool) { manager.changeExperementMode(); });
    addDamage(page);
    addBots(page);
}

/// In the main menu, the way to the game's pages on other sites. It leaves the settings for the menu's own panel, which
/// the menu shows once it is back.
void addCommunityEntry(const Box& page, SettingsController& controller) {
    const auto open = page.setting({"Menu/Community", "Community"}, "groups")
                          .button({"Menu/CommunityOpen", "Open"}, "open_in_new")
                          .named("Open community")
                          .grow();
    // The order counts: the settings close first, so that the menu is back when the request for
    // its Media panel arrives.
    open->clicked.add(&controller, [&controller] {
        controller.CloseRoot();
        MenuPanelsBase::OnClick.raise(MenuPanelType::Media);
    });
}

void addInterface(const Box& page, SettingsManager& manager) {
    const auto size = page.setting({"Settings/ControlSize", "Control size"}, "open_with").slider(1).grow();
    manager.interfaceSizeSlider = size;
    bind(*size, manager, &SettingsManager::changeInterfaceSize);
    reportFirstUse(size, "ControlSize");

    page.setting({"Settings/Steering", "Steering"}, "gamepad");
    const Box schemes = page.row(Theme::small).named("Steering choices");
    // The first element names its type because the array's inner braces are left out: a bare brace
    // there would be taken for the array's own storage, and the rest would not compile.
    const std::array<std::pair<Words, std::string_view>, 4> options{
        std::pair{Words("Settings/Arrows", "Arrows"), "swap_horiz"},
        {Words("Settings/Wheel", "Wheel"), "radio_button_checked"},
        {Words("Settings/Slider", "Slider"), "linear_scale"},
        {Words("Settings/Tilt", "Tilt"), "screen_rotation"}};
    // The position is the number handed to setControlType: 0 for arrows, 1 for the wheel, 2 for
    // the slider and 3 for tilt. Reordering the options would change which button sends which
    // number.
    for (int n = 0; n < std::ssize(options); ++n) {
        const auto button = schemes.button(options[n].first, options[n].second).grow();
        button->clicked.add(&manager, [&manager, n] { manager.setControlType(n); });
        manager.controlsTypeImage.push_back(button.caption());
    }
    const auto language = addLanguageDropdown(page).part<Dropdown>("Dropdown");
    auto& sender = language.add<SendFirstSessionEventOnDropdown>();
    sender._dropdown = language;
    sender._dropdownClickActionName = "Settings_Language_Open";
    // Events are named after the language, not its index. The index counts along
    // available_languages(), so it fits only if the dropdown lists the languages in that order.
    for (int index = 0; const qtx::Languages::Language option : qtx::Languages::available_languages())
        sender._dropdownOptions.push_back({index++, fmt::format("Settings_Language_{}", nameOf(option))});
}

void addCamera(const Box& page, SettingsManager& manager) {
    // The two pointers lead to fields of the manager, which the loop below fills before it binds
    // the handler; value is where the slider starts, between min and max.
    struct Row {
        Ref<Slider>* slider;
        Ref<Text>* label;
        float value, min, max;
        Handler handler;
    };
    // The first row, for example, gives a slider from 30 to 90 that starts at 50.
    const Row rows[] = {
        {&manager.minFovSlider, &manager.minFovText, 50, 30, 90, &SettingsManager::changeFovMinCam},
        {&manager.maxFovSlider, &manager.maxFovText, 70, 40, 110, &SettingsManager::changeFowMaxCam},
        {&manager.cameraDistanceSlider, &manager.cameraDistanceText, 0, -2, 6, &SettingsManager::changeDistCam},
        {&manager.cameraHeightSlider, &manager.cameraHeightText, 0, -1, 3, &SettingsManager::changeHeightCam},
        {&manager.shakeIntensitySlider, &manager.cameraShakeText, 1, 0, 2, &SettingsManager::changeShakingCam},
        {&manager.gForceAffectSlider, &manager.cameraGForceText, 1, 0, 2, &SettingsManager::changeGforceCam},
    };
    for (const Row& row : rows) {
        const Box line = page.row().named("Camera setting").height(Theme::controlHeight - Theme::small);
        *row.label = line.label("").width(280);
        const auto slider = line.slider(row.value, row.min, row.max).grow();
        *row.slider = slider;
        bind(*slider, manager, row.handler);
    }
    const Box presets = page.row();
    const auto standard = presets.button({"Settings/CameraDefault", "Standard view"}).grow();
    standard->clicked.add(&manager, &SettingsManager::clickDefaultCam);
    manager.defaultCamBtnImg = standard.caption();
    const auto own = presets.button({"Settings/CameraOwn", "My view"}).grow();
    own->clicked.add(&manager, &SettingsManager::clickModifiedCam);
    manager.modifiedCamBtnImg = own.caption();
}

/// Marks the tab of the page on show: its words in the accent colour, over a bar.
class SettingsTabMarks : public Component {
public:
    struct Tab {
        Ref<Object> button;
        Ref<Object> page;
        Ref<Object> bar;
    };
    std::vector<Tab> tabs;

private:
    // Marks at once as well as on the event, because the pages may have changed while this
    // component was disabled and not listening.
    void onEnable() override {
        SettingsController::OnChangeMenuPanel.add(this, &SettingsTabMarks::onChange);
        mark();
    }
    void onDisable() override { SettingsController::OnChangeMenuPanel.remove(this, &SettingsTabMarks::onChange); }
    void onChange(MenuPanelType) { mark(); }
    // Reads the state of the pages, not the panel type in the event, so the pages must already
    // have been switched when the event is raised. A tab without a page counts as off. Every text
    // under the button is recoloured.
    void mark() {
        for (const Tab& tab : tabs) {
            const bool on = tab.page && tab.page->isActive();
            for (Text* text : tab.button->getAllInChildren<Text>())
                text->setColor(on ? Theme::accent : Theme::text);
            tab.bar->setActive(on);
        }
    }
};

} // namespace

SettingsController& addSettingsScreen(Object& root, bool mainMenu) {
    const Box safe = screen(root, sortOrder);
    auto& controller = root.add<SettingsController>();
    auto& manager = root.add<SettingsManager>();
    controller._settings = manager;
    controller._mainMenu = mainMenu;

    const Box view = safe.box("Settings").fill().hidden();
    controller._root = view.object();
    view.backdrop();
    const Box window =
        view.panel("Settings window").at(Anchor::Top, {0, -Theme::margin}).size(windowWidth, windowHeight);
    const Box header = window.row().named("Header");
    header.heading({"Settings/Title", "Settings"}).grow();
    controller._backButtons.push_back(header.iconButton("close").named("Close settings"));

    const Box tabs = window.row(Theme::small).named("Tabs");
    auto& marks = tabs.add<SettingsTabMarks>();
    // The controller keeps a list of buttons for each page, and this adds one to it. The order of
    // the calls below fixes the order of marks.tabs.
    const auto tab = [&](std::vector<Ref<Button>>& buttons, const Words& words, std::string_view icon) {
        const auto button = tabs.button(words, icon).grow();
        // A quarter of the window is narrow for a button's margins: smaller ones keep every tab's words full size.
        LineLayout& inside = button->object().require<LineLayout>();
        inside.padding = {Theme::small, 0};
        inside.spacing = Theme::small;
        buttons.push_back(button);
        const auto bar = button.image(roundedSprite(2), Theme::accent)
                             .named("Selected")
                             .fill({0, 0}, {1, 0}, {Theme::margin, Theme::margin, -10, 6})
                             .hidden();
        marks.tabs.push_back({.button = button->object(), .bar = bar->object()});
    };
    tab(controller._audioButtons, {"Settings/Audio", "Sound"}, "volume_up");
    tab(controller._graphicsButtons, {"Settings/Graphics", "Graphics"}, "image");
    tab(controller._interfaceButtons, {"Settings/Interface", "Controls"}, "touch_app");
    tab(controller._cameraButtons, {"Settings/Camera", "Camera"}, "videocam");
    window.divider();

    const Box pages = window.box("Pages").grow();
    const Box audio = addPanel(pages, "Audio settings");
    const Box graphics = addPanel(pages, "Graphics settings");
    // Graphics is active from the start, though Sound is the first tab; the other three pages wait
    // hidden.
    graphics.object().setActive(true);
    const Box interface = addPanel(pages, "Interface settings");
    const Box camera = addPanel(pages, "Camera settings");
    // Gives tab n its page by position. The index is not checked, so a page added here without a
    // tab of its own would reach past the end of the vector.
    for (int n = 0; const Box& page : {audio, graphics, interface, camera})
        marks.tabs[static_cast<std::size_t>(n++)].page = page.object();
    addAudio(audio, manager);
    addGraphics(graphics, manager);
    if (mainMenu)
        addCommunityEntry(graphics, controller);
    addInterface(interface, manager);
    addCamera(camera, manager);
    controller._audioSettings = audio.object();
    controller._graphicsSettings = graphics.object();
    controller._interfaceSettings = interface.object();
    controller._cameraSettings = camera.object();
    return controller;
}

// Stores a builder under the name; the screen itself is made when the prefab is instantiated. It
// passes false, so this screen has no Community row.
void registerSettingsScreen() {
    Resources::addPrefab("SettingsCanvas", [](Object& root) { addSettingsScreen(root, false); });
}

} // namespace content
