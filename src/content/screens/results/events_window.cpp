/*
 * Builds the dialog that lists the timed events, the prefab for its rows and the screen for
 * starting one event, and hands their parts to the game's components through fields.
 * addEventsWindow must run first, because addEventsButton needs the window it returns. Scenarios
 * are gathered once, while the window is being built, from the same event data that supplies the
 * start screen's backgrounds. The dialog and the start screen both begin hidden, and the menu
 * button opens the window.
 */
#include "content/screens/results/events_window.hpp"

#include "content/maps/scenarios/scenarios.hpp"
#include "content/screens/menus/map_buttons.hpp"
#include "content/screens/menus/menu_pictures.hpp"
#include "engine/ui/layout/layout.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/progress/time_limited_events_window.hpp"
#include "game/services/analytics_senders.hpp"
#include "game/state/game_context.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr int sortOrder = 20; // Over the main menu.
constexpr float windowWidth = 900;
constexpr float rowHeight = 132;
constexpr float listHeight = 3.5f * rowHeight; // The half row shows that the list scrolls.
// Both picture sizes are about 16:9: 176 / 99 is 1.78 and 420 / 236 is 1.78.
constexpr Vec2 pictureSize{176, 99};
constexpr Vec2 carPictureSize{420, 236};

/// The scenario with the picture of its first scene on its row, where it has none of its own.
std::shared_ptr<const ScenarioData> pictured(std::shared_ptr<const ScenarioData> scenario) {
    if (scenario->LevelSprite && scenario->InactiveLevelSprite)
        return scenario;
    // The scenario is shared and const, so the pictures go into a copy. Only a missing one is
    // filled: a scenario with its own LevelSprite keeps it and gains just the InactiveLevelSprite.
    auto copy = std::make_shared<ScenarioData>(*scenario);
    const std::shared_ptr<Sprite> picture = scenarioPicture(*scenario);
    if (!copy->LevelSprite)
        copy->LevelSprite = picture;
    if (!copy->InactiveLevelSprite)
        copy->InactiveLevelSprite = picture;
    return copy;
}

/// An event's scenario as the game lists it; one that no scene plays yet gets a row all the same.
std::shared_ptr<const ScenarioData> eventScenario(const TimeLimitedEventsData::EventData& event, int levels) {
    // The qualified call reaches the lookup by name in content, not this function, which takes an
    // event and a level count. Its result wins over the game's own list below.
    if (auto played = content::eventScenario(event.ScenarioName))
        return pictured(played);
    // Entries in the list may be null, so each is checked before its name is read.
    for (const auto& scenario : GameContext::Instance->Scenarios)
        if (scenario && scenario->ScenarioName == event.ScenarioName)
            return pictured(scenario);
    auto made = std::make_shared<ScenarioData>();
    made->ScenarioName = event.ScenarioName;
    made->ScenarioNameUIKey = "Events/" + event.ScenarioName;
    made->LocationAnalyticsName = event.ScenarioName;
    made->LevelSprite = made->InactiveLevelSprite = mapPicture(event.ScenarioName);
    // One scene entry per level, all with the scenario's name: an event with 3 levels gets the
    // same name three times, so the scene count still matches the level count.
    made->_scenes.assign(levels, event.ScenarioName);
    return made;
}

// Keeps the order of the events and gives one non-null entry for each, since eventScenario falls
// back to a made-up scenario.
std::vector<std::shared_ptr<const ScenarioData>> eventScenarios() {
    std::vector<std::shared_ptr<const ScenarioData>> scenarios;
    for (const auto& event : TimeLimitedEventsData().Events)
        scenarios.push_back(eventScenario(event, static_cast<int>(event.LevelsOrder.size())));
    return scenarios;
}

// Runs for each row made from the prefab. Pictures and texts start empty, and the view element
// reaches them through the fields set here.
void buildRow(Object& root) {
    const Box row = becoming(root).card("Event").height(rowHeight);
    const Box line = row.row(Theme::gap).grow();
    auto& view = root.add<TimeLimitedEventViewElement>();

    const Box frame =
        line.image(roundedSprite(Theme::controlRadius - 4)).named("Frame").size(pictureSize.x, pictureSize.y);
    // Clips the picture and the lock's shade to the frame's rounded corners, so both must be
    // children of the frame.
    frame.add<Mask>(Mask::Shape::Graphic, false);
    view._eventImage = frame.image(nullptr).named("Picture").fill();
    const Box lock = frame.box("Lock").fill();
    lock.image(nullptr, Theme::shade).fill();
    lock.icon("lock", 36, Theme::text).at(Anchor::Center);
    // The whole box is handed over, so the shade and the lock icon show and hide together.
    view._lock = lock.object();

    const Box words = line.column(Theme::tiny).grow();
    view._levelNameText = words.heading("").named("Event name");
    view._levelText = words.label("", Theme::mutedText).named("Stages");
    view._durationText = words.label("", Theme::accent).named("Status");
    const Box running = words.row().named("Running");
    running.badge({"Events/Running", "RUNNING NOW"}, Theme::good, "bolt");
    running.spacer();
    // Despite the field's name this is the whole row, with both the badge and its spacer.
    view._goText = running.object();

    view._beginButton = line.primaryButton({"Events/Begin", "Begin"}, "play_arrow").named("Begin").width(180);
}

// Hangs from safe beside the list dialog, not inside it, so hiding the dialog's root does not hide
// this screen.
void addPrestartScreen(const Box& safe, TimeLimitedEventsWindow& window) {
    const Box root = safe.box("Event start").fill();
    root.backdrop();
    auto& screen = root.add<TimeLimetedEventsPrestartScreen>();
    screen._background = root.image(nullptr).named("Background").fill();
    screen._background->setColor(Color::white.withAlpha(0.35f));
    // Backgrounds are keyed by EventName, while the picture is looked up by ScenarioName; the two
    // are not interchangeable.
    for (const auto& event : TimeLimitedEventsData().Events)
        screen._prestartScreenBackgroundsHolders.push_back({event.EventName, mapPicture(event.ScenarioName)});
    screen._tlePreStartWindowAnalytics = root.add<TlePreStartWindowAnalytics>();

    const Box page = root.column(Theme::margin).named("Page").at(Anchor::Center).width(640);
    const Box header = page.row().named("Header");
    screen._header = header.title("").named("Event title").grow();
    screen._closeButton = header.iconButton("close").named("Close event");
    page.label({"Events/CarNote", "Each event is driven in a car of its own."}, Theme::mutedText);

    const auto option = page.tile({"Events/EventCar", "Event car"}, nullptr, carPictureSize).named("Event car");
    CarSelectionOptionView view;
    view._root = option.object();
    view._button = option;
    // Finds the tile's image by its part name, so this depends on the tile calling it "Picture".
    view._icon = option.part<SpriteImage>("Picture");
    // The car's word sits on the tile, in its foot across from the caption, so pressing it presses the tile.
    const auto description = option.text("", {Typeface::Display, 30, Anchor::Right}, Theme::accent)
                                 .named("Car choice")
                                 .fill({0, 0}, {1, 0}, {Theme::gap, Theme::gap, -44, 0});
    description->setSprites({iconSprite("smart_display")});
    view._carDescriptionText = description;
    // Assigned once all four fields are set, the description last, as it is created after the
    // tile's other parts.
    screen._eventCarOption = view;
    window._prestartScreen = screen;
    root.hidden();
}

} // namespace

TimeLimitedEventsWindow& addEventsWindow() {
    Object& root = Object::create("Events");
    const Box safe = screen(root, sortOrder);
    const DialogFrame frame = safe.dialog({"Events/Title", "Events"}, windowWidth);
    const Box windowRoot = frame.root;
    auto& window = windowRoot.add<TimeLimitedEventsWindow>();
    window._scenarios = eventScenarios();
    window._closeButton = frame.close;
    // The dialog's own button row is not used: each event row carries its Begin button, and
    // closing goes through frame.close.
    frame.buttons.hidden();
    const Box panel = frame.body;
    panel.label({"Events/Text", "Each event runs for a few days, then the next one takes its turn."}, Theme::mutedText);
    const auto list = panel.scrollList(Theme::small).named("Event list").height(listHeight);
    window._content = list->content;
    // Rows are not built here; the window gets buildRow as a prefab and the list's content as
    // their parent.
    window._prefab = {"Event row", &buildRow};

    const auto skip = panel.button({"Events/DebugSkip", "Skip the running event"}, "fast_forward").named("Debug skip");
    auto& debug = windowRoot.add<TimeLimitedEventsDebugSkipButton>();
    debug._skipButton = skip;
    debug._timeLimitedEventsWindow = window;

    addPrestartScreen(safe, window);
    windowRoot.hidden();
    return window;
}

void addEventsButton(const WidgetBase& bar, TimeLimitedEventsWindow& window) {
    const auto button = bar.button({"Menu/Events", "Events"}, "event").named("Events");
    button.add<TLEButtonDisablerFromRemote>();
    // The handler refers to the window itself, so the reference passed in must be the lasting
    // component, not a local copy.
    button->clicked.add(&window, [&window] { window.OpenWindow(); });
}

} // namespace content
