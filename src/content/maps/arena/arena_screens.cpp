#include "content/maps/arena/arena_screens.hpp"

#include "content/screens/hud/hud.hpp"
#include "content/screens/widgets.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/dropdown.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "game/environment/clouds.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/modes/arena/arena_controller.hpp"
#include "game/modes/arena/arena_marks.hpp"
#include "game/modes/arena/arena_views.hpp"
#include "game/modes/arena/damage_calculator.hpp"

namespace content::arena {

using namespace engine;
using namespace game;

namespace {

constexpr int sortOrder = 5; // Over the HUD, under the pause menu.
constexpr float countdownSize = 180;
constexpr float markSize = 10; ///< Of the minimap's units: a third of the player's arrow.

using TextRef = Ref<Text>;

/// A row of the result panel: a label on the left, this match's figure and the best on the right.
void addResultRow(const Box& table, TextRef& label, TextRef& value) {
    const Box row = table.row().named("Result row");
    label = row.label("").grow();
    value = row.label("", Theme::accent).width(120).align(Anchor::Right);
}

void addResultRow(const Box& table, TextRef& label, TextRef& value, TextRef& bestLabel, TextRef& best) {
    const Box row = table.row().named("Result row");
    label = row.label("").grow();
    value = row.label("", Theme::accent).width(120).align(Anchor::Right);
    bestLabel = row.note("").width(200).align(Anchor::Right);
    best = row.label("").width(110).align(Anchor::Right);
}

ArenaWinPanelView& addWinPanel(const Box& safe, ArenaController& arena, DamageCalculator& tally) {
    const Box panel = safe.panel("Win panel").at(Anchor::Center).width(720);
    auto& view = panel.add<ArenaWinPanelView>();
    view._arenaController = arena;
    view._damageCalculator = tally;
    view._arenaMode = panel.title("");
    const Box table = panel.card("Results");
    addResultRow(table, view._destroyedText, view._destroyedCurrent, view._destroyedMaxText, view._destroyedMax);
    addResultRow(table, view._damageCurrentText, view._damageCurrent, view._damageMaxText, view._damageMax);
    addResultRow(table, view._destroyedInTotalText, view._destroyedInTotal);
    const Box buttons = panel.row().named("Buttons");
    const auto again = buttons.button({"Arena/PlayAgain", "Play again"}, "replay").grow();
    again->clicked.add(&arena, &ArenaController::RestartScene);
    view._continueButton = buttons.primaryButton({"Arena/Continue", "Continue"}, "arrow_forward").grow();
    panel.object().setActive(false);
    return view;
}

/// Chooses the mode and which kinds of bot take part, for a match that has not yet begun.
void addStartPanel(const Box& safe, ArenaControllerView& view) {
    const Box panel = safe.panel("Start panel").at(Anchor::Center).width(760);
    panel.title({"Arena/ChooseMode", "Choose a match"});
    const Box modes = panel.row().named("Modes");
    view._deathMatch = modes.button({"Arena/DeathMatch", "Deathmatch"}, "flash_on").grow();
    view._endlessMatch = modes.button({"Arena/Endless", "Endless"}, "all_inclusive").grow();
    view._timeMatch = modes.button({"Arena/TimeMatch", "Time match"}, "timer").grow();
    const Box kinds = panel.grid({80, 56}, 8).named("Kinds");
    for (int type = 1; type <= 8; ++type) {
        const auto tile = kinds.iconButton("directions_car", 52);
        auto& button = tile.add<PlayerPanelCarButton>();
        button._carType = static_cast<CarType>(type);
        button._image = tile.object().get<SpriteImage>();
        view._playerPanelCarButton.push_back(button);
    }
    // How many bots, and a button that closes the panel and starts the match, should it not have begun.
    const Box start = panel.row().named("Start");
    start.label({"Arena/Bots", "Bots"});
    std::vector<std::string> counts;
    for (int count = 1; count <= 10; ++count)
        counts.push_back(std::to_string(count));
    auto& own = panel.add<PlayerArenaPanelView>();
    own._arena = view._arena;
    own._root = panel.object();
    own._dropdown = *start.dropdown(std::move(counts), 9).width(140);
    const auto go = start.primaryButton({"Arena/Start", "Start"}, "play_arrow").grow();
    go->clicked.add(&own, &PlayerArenaPanelView::StartMatch);
    panel.object().setActive(false);
    view._startPanel = panel.object();
}

/// Puts the arena's own figures at the head of the HUD's notices, so that a warning or a passing message comes up
/// below them rather than over them. The HUD is made as the scene comes to life, after the scene's own objects.
class HeadsHudNotices : public Component {
public:
    std::vector<Ref<Object>> figures; ///< From the top down.

private:
    void onStart() override {
        if (!GameplayUiHolder::Instance)
            return;
        Transform& notices = hudNotices(*GameplayUiHolder::Instance)->transform();
        for (auto figure = figures.rbegin(); figure != figures.rend(); ++figure)
            if (*figure) {
                (*figure)->transform().setParent(&notices, Transform::Keep::LocalPose);
                (*figure)->transform().setAsFirstSibling();
            }
    }
};

void addScore(const Box& safe, ArenaController& arena, DamageCalculator& tally) {
    const Box plate = safe.hudPlate("Score");
    plate.icon("sports_motorsports", 28, Theme::accent);
    tally._killedText = plate.hudText("", 26);
    plate.divider();
    tally._damageText = plate.hudText("", 26);
    const auto clock = safe.hudText("02:00", 44, Theme::accent).named("Match clock").hidden();
    arena._timeText = clock;
    safe.object().add<HeadsHudNotices>().figures = {plate.object(), clock->object()};
}

void addCountdown(const Box& safe, ArenaControllerView& view) {
    const Box panel = safe.box("Countdown").at(Anchor::Center).size(400, 260);
    view._countdownText = panel.hudText("3", countdownSize, Theme::accent).fill();
    panel.object().setActive(false);
    view._countdownPanel = panel.object();
}

Prefab entityMark() {
    return {"Entity mark", [](Object& root) {
                const auto image = becoming(root).image(iconSprite("navigation")).size(markSize, markSize);
                root.add<EntityView>()._image = image;
            }};
}

void addMarks() {
    auto& marks = Object::create("Minimap marks").add<EntityMarksLogic>();
    marks._entityViewPrefab = entityMark();
    marks._healthColorSo = Resources::load<HealthColorSO>(HealthColorSO::resourcePath);
}

} // namespace

void addArenaScreens(ArenaController& arena, gameplayManager&) {
    Object& tallyObject = Object::create("Damage tally");
    tallyObject.setActive(false);
    auto& tally = tallyObject.add<DamageCalculator>();
    tally._arenaController = arena;
    arena._damageCalculator = tally;

    const Box safe = screen("Arena interface", sortOrder);
    safe.object().getInParents<Canvas>()->takesPointers = true;
    auto& view = safe.object().add<ArenaControllerView>();
    view._arena = arena;
    addScore(safe, arena, tally);
    addCountdown(safe, view);
    addStartPanel(safe, view);
    // A wall-clock countdown kept across restarts, for the arena's controls to start.
    safe.object().add<game::arena::Timer>();
    view._winPanel = addWinPanel(safe, arena, tally);

    if (clouds::instance)
        safe.object().add<ArenaWeatherSetter>()._weatherSlider = clouds::instance->wetnessSlider;
    addMarks();
}

} // namespace content::arena
