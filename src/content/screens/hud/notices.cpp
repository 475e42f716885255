#include "content/screens/hud/hud_parts.hpp"
#include "content/screens/widget_parts.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/markers.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/hud/views/scenario_views.hpp"
#include "game/hud/views/text_link.hpp"
#include "game/menus/main_menu_buttons.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/menus/tweens/bounce_attention.hpp"
#include "game/modes/arena/arena_scenario_views.hpp"
#include "game/modes/challenges/missions.hpp"
#include "game/modes/road/race_views.hpp"

#include <algorithm>

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr TextStyle noticeStyle{Typeface::Bold, 26, Anchor::Center, false};

/// A hidden plate with an icon and a text, which is its caption.
Box addNotice(const Hud& hud, std::string name, std::string_view icon, Color color, const Words& words = {}) {
    const Box plate = hud.notices.hudPlate(std::move(name)).hidden();
    plate.icon(icon, Theme::iconSize, color);
    plate.text(words, noticeStyle).named("Label");
    return plate;
}

template <class View>
View& withText(const Box& notice) {
    View& view = notice.add<View>();
    view._text = notice.caption();
    return view;
}

Transform& addPlace(const Box& parent, std::string name, Anchor anchor, Vec2 offset) {
    return parent.box(std::move(name)).at(anchor, offset).size(0, 0)->transform();
}

/// The way to the finish of a straight run: a bar that fills, the car's icon on it and the time bonuses' marks.
void addStraightRaceBar(const Hud& hud, const Box& clock) {
    constexpr float length = 420; // Units.
    constexpr float iconSize = 30;
    const Box plate = clock.hudPlate("Way to the finish").height(Hud::buttonSize).hidden();
    plate.icon("sports_score", 32, Theme::text);
    const Box track = plate.box("Track").size(length, Hud::buttonSize);
    auto& bar = plate.add<StraightRaceProgressBar>();
    bar._filler = track.progressBar(0).named("Way").at(Anchor::Center).width(length);
    bar._timeBonusParent = track->transform();
    bar._timeBonusView = {"Bonus mark", [](Object& root) {
                              const auto mark = becoming(root).icon("more_time", 16, Theme::text).at(Anchor::Left);
                              auto& view = mark.add<TimeBonusView>();
                              view._image = *mark;
                              view._default = Theme::accent;
                              view._collected = Theme::mutedText;
                              view.RectTransform = mark.rect();
                          }};
    const auto car = track.icon("directions_car", iconSize, Theme::text).named("Car").at(Anchor::Left);
    bar._car = car.rect();
    bar._carMinPosition = {0, 0};
    bar._carMaxPosition = {length, 0};
    plate.icon("flag", 32, Theme::accent);
    hud.holder.StraightRaceProgressBar = bar;
}

/// The race's two sliders, the player's and the bots'.
void addRaceSliders(const Hud& hud, const Box& clock) {
    constexpr float length = 200; // Units.
    const Box plate = clock.hudPlate("Race budgets").height(Hud::buttonSize).hidden();
    auto& view = plate.add<RaceWithBotScenarioSlidersView>();
    const auto budget = [&](std::string_view icon, Color color) {
        plate.icon(icon, 30, color);
        const auto slider = plate.slider(1).width(length);
        // A gauge, not a control: no knob to grab, and the side's own colour undimmed.
        slider->setInteractable(false);
        slider->tints.disabled = Color::white;
        slider->refreshLook();
        slider->handle->object().setActive(false);
        slider->fill->object().get<SpriteImage>()->setColor(color);
        return slider;
    };
    view.sliderPlayer = *budget("person", Theme::accent);
    view.sliderBot = *budget("smart_toy", Theme::danger);
    hud.holder.RaceWithBotScenarioSlidersView = view;
}

} // namespace

void addUnderwaterTint(const Hud& hud) {
    const auto tint = hud.backdrop.image(nullptr, Color::hex(0x14709A, 0.62f)).named("Underwater").fill().hidden();
    tint->setGradient({0.3f, 0.4f, 0.55f, 1.3f}, Color::white);
    hud.holder.UnderwaterView = tint.add<UnderwaterView>();
}

void addWarnings(const Hud& hud) {
    GameplayUiHolder& holder = hud.holder;
    holder.AutoRespawnView = withText<AutoRespawnView>(addNotice(hud, "Auto respawn", "replay", Theme::accent));
    holder.HighSpeedIndicatorView =
        withText<HighSpeedIndicatorView>(addNotice(hud, "High speed", "speed", Theme::accent));
    holder.ReverseMovementDetectorView =
        withText<ReverseMovementDetectorView>(addNotice(hud, "Wrong way", "do_not_disturb_on", Theme::danger));
    holder.NeedMoreSpeedView =
        addNotice(hud, "Need more speed", "speed", Theme::danger, {"Hud/NeedMoreSpeed", "You need more speed!"})
            .add<NeedMoreSpeedView>();
}

void addCountdown(const Hud& hud) {
    // Low in the middle, where the road is near: the horizon, where a time bonus or a bot far ahead is seen, stays
    // clear. One or two plates a race, one over the other.
    const Box& clock = hud.clock;
    const Box endless = clock.hudPlate("Endless road").height(Hud::buttonSize).hidden();
    endless.icon("all_inclusive", 40, Theme::accent);
    hud.holder.InfinityIcon = endless.object();

    const Box timer = clock.hudPlate("Countdown").height(Hud::buttonSize).hidden();
    timer.icon("timer");
    auto& view = clock.add<TimeTrackScenarioView>();
    view.TimeRoot = timer.object();
    view.TimeText = timer.text("00:00", {Typeface::Display, 36, Anchor::Center, false}).width(112);
    view.TimerBounceAttention = timer.add<BounceAttention>();
    view.TimerBounceAttention->setEnabled(false);
    view.HurryUpPanel = addNotice(hud, "Hurry up", "alarm", Theme::danger, {"Hud/HurryUp", "Hurry up!"}).object();
    hud.holder.TimeTrackScenarioView = view;
    addStraightRaceBar(hud, clock);
    addRaceSliders(hud, clock);
}

void addScenarioCard(const Hud& hud) {
    const Box card = hud.notices.panel("Scenario card").padding(Theme::gap).hidden();
    const Box row = card.row();
    auto& view = card.add<ScenarioView>();
    view._scenarioImage = row.image(nullptr).size(72, 72);
    view._scenarioImage->setKeepsAspect(true);
    view._scenarioName = addCaption(row, "", {Typeface::Display, 28, Anchor::Left}, Theme::text).width(220);
    view._startButton = row.primaryButton({"Hud/Start", "Start"}, "play_arrow");
    view._startButton->clicked.add(&view, &ScenarioView::beginRun);
    // In the start button's place while the player's level has not reached the scenario's.
    const Box lock = row.row(Theme::small).named("Scenario lock").hidden();
    lock.icon("lock", 32, Theme::text);
    auto& locker = card.add<MainMenuButtonLocker>();
    locker._mainImage = view._scenarioImage;
    locker._colorizedFrame = view._startButton->object();
    locker._grayscaleFrame = lock.object();
    locker._levelRequiredText = lock.label("", Theme::accent);
    view._locker = locker;
    hud.holder.ScenarioView = view;
}

void addLevelTitle(const Hud& hud) {
    // Under the toolbar and above the horizon, where what lies ahead is first seen; left of the readings, which reach
    // their furthest with the damage plan; and over the notices, which begin under it.
    constexpr Vec2 size{540, Theme::margin + Hud::damagePlanSize.y - Hud::toolbarDepth}; // Down to the plan's foot.
    constexpr float fontSize = 40;
    constexpr float aboveScreen = 240; // Units; past a notch too.
    // It slides down from above the screen, under the toolbar's buttons, and goes back the same way.
    const Box& hook = hud.heading;
    const auto title = hook.hudText("", fontSize)
                           .named("Level title")
                           .at(Anchor::Center, {size.x / 2, aboveScreen})
                           .size(size.x, size.y)
                           .hidden();
    title->setBestFit(true, fontSize * 0.7f, fontSize);
    auto& view = title.add<ScenarioLevelTextView>();
    view._textRoot = title.object();
    view._text = title;
    view._target = addPlace(hook, "Level title place", Anchor::Center, {size.x / 2, -Hud::toolbarDepth - size.y / 2});
    hud.holder.ScenarioLevelTextView = view;
}

void addRaceBanners(const Hud& hud) {
    // A race that ends switches the HUD's main canvas off, and these must still show then.
    constexpr int aboveTheHud = 20;
    Object& root = Object::create("Race result");
    const Box area = screen(root, aboveTheHud);
    auto& view = root.add<RaceWithBotScenatioPanelsView>();
    const auto banner = [&](std::string name, const Words& words, std::string_view icon, Color color) -> Object& {
        const Box plate = area.hudPlate(std::move(name)).at(Anchor::Center, {0, 140}).padding(Theme::large).hidden();
        plate.icon(icon, 64, color);
        plate.text(words, {Typeface::Display, 64, Anchor::Center, false});
        return plate.object();
    };
    view.victory = banner("Victory", {"Race/Victory", "Victory!"}, "emoji_events", Theme::accent);
    view.defeat = banner("Defeat", {"Race/Defeat", "Defeat"}, "flag", Theme::danger);
    hud.holder.RaceWithBotScenatioPanelsView = view;
}

namespace {

/// Hides `what` while its own object is shown, so that the two never lie across each other.
class GivesWay : public Component {
public:
    Ref<Object> what;

private:
    void onEnable() override {
        if (what)
            what->setActive(false);
    }
    void onDisable() override {
        if (what)
            what->setActive(true);
    }
};

/// Hides that while the level's title is up.
void giveWayToTitle(const Hud& hud, Object& what) {
    hud.holder.ScenarioLevelTextView->_textRoot->add<GivesWay>().what = what;
}

/// Fades its own mark while another lies over it. On a straight road the leading bot and the finish beyond it are
/// marked at one place on the horizon; the bot is the nearer, and its mark is the one to read.
class FadesUnder : public Component {
public:
    static constexpr float fadedAlpha = 0.25f;

    Ref<CanvasGroup> group;
    Ref<RectTransform> over;

private:
    void onLateUpdate() override {
        const RectTransform& own = object().require<RectTransform>();
        const bool covered =
            over && over->object().isActiveInHierarchy() && own.boundsIn(nullptr).overlaps(over->boundsIn(nullptr));
        if (group)
            group->setAlpha(covered ? fadedAlpha : 1);
    }
};

} // namespace

void addRaceMarkers(const Hud& hud) {
    // The pointer at the leading bot keeps inside this, clear of the corners' controls.
    constexpr float aside = 200; // Units from the left and right.
    constexpr float above = 180; // And from the top and bottom.
    constexpr float plateSize = 76;
    // The marks keep between the toolbar and the race's plates low in the middle, so that none hides another. A bot or
    // a finish far ahead lies on the horizon, between the two.
    constexpr float overPlates = Hud::trayHeight + 2 * Hud::buttonSize + 2 * Theme::small; // Units from the bottom.
    // The pointer floats a plate above its place in the area.
    constexpr float raisedPointerTop = Hud::toolbarDepth + plateSize / 2 + plateSize; // Units from the top.
    // The area ends above the player's car, whose roof the chase view shows up to 59 % of the way up the screen. A bot
    // behind the camera is marked where its point through the back of the screen lies, low in the middle: held at
    // the foot of the area, its pointer stays over the road ahead rather than on the car.
    constexpr float overTheCar = 0.6f; // Of the screen's height, from the bottom.
    const Box area = hud.area.box("Bot marker")
                         .fill({0, overTheCar}, {1, 1}, {aside, aside, std::max(above, raisedPointerTop), 0})
                         .hidden();
    auto& marker = area.add<BotMarker>();
    marker.holder = area.rect();
    // The pointer floats above the bot, with its arrow down to it, so that it hides none of the car. It waits while
    // the level's title is up, as the notices under the title reach down to where it is.
    const Box clearOfTitle = area.box("Clear of the level title").fill();
    giveWayToTitle(hud, clearOfTitle.object());
    const Box raised = clearOfTitle.box("Above the bot").fill({0, 0, -plateSize, plateSize});
    const Box pointer = raised.box("Pointer").size(plateSize, plateSize);
    marker.pointer = pointer.rect();
    pointer.image(roundedSprite(plateSize / 2), Hud::buttonColor).named("Plate").fill();
    const auto face = pointer.image(nullptr, Theme::danger).named("Bot").at(Anchor::Center, {0, 8}).size(40, 40);
    face->setKeepsAspect(true);
    marker._iconImage = face;
    for (const char* icon : {"help", "smart_toy", "sports_motorsports", "local_fire_department", "bolt"})
        marker._icons.push_back(iconSprite(icon));
    marker.distanceText = pointer.hudText("", 18).named("Distance").at(Anchor::Bottom, {0, 6}).size(plateSize, 22);
    marker.pointerArrow = pointer.icon("arrow_drop_down", 48, Theme::danger).named("Arrow")->transform();
    auto& view = area.add<BotMarkerView>();
    view._marker = marker;
    hud.holder.BotMarkerView = view;

    // The pin over a checkpoint, with the metres to it, held inside the screen's edges. It stands on the place, so
    // that it and its figure hide nothing of the road on the near side of it, where the car is.
    constexpr float edgeOffset = aside / 2;
    constexpr float markHeight = plateSize + 24;
    constexpr float markTop = Hud::toolbarDepth - edgeOffset + markHeight / 2; // Units from the top.
    constexpr float markFoot = overPlates - edgeOffset - markHeight / 2;       // And from the bottom.
    const Box checkpoint = hud.area.box("Checkpoint marker").fill({0, 0, markTop, markFoot}).hidden();
    auto& pointTo = checkpoint.add<CheckpointMarker>();
    // A finish ahead lies where the level's title and the notices under it are: the mark waits until it has gone.
    const Box clear = checkpoint.box("Clear of the level title").fill();
    giveWayToTitle(hud, clear.object());
    const Box standing = clear.box("On the place").fill({0, 0, -markHeight / 2, markHeight / 2});
    const Box mark = standing.box("Mark").size(plateSize, markHeight);
    pointTo.markerRoot = mark.rect();
    const auto pin = mark.icon("location_on", 56, Theme::accent).named("Pin").at(Anchor::Bottom);
    pointTo.markerImage = *pin;
    pointTo._markerDefaultColor = Theme::text;
    pointTo._markerForwardColor = Theme::accent;
    pointTo.distanceText = mark.hudText("", 20).named("Distance").at(Anchor::Top).size(plateSize * 2, 24);
    pointTo.edgeOffset = edgeOffset;
    pointTo.rotateTowardsTarget = false; // The pin stands on the place, which the modes' checkpoints are ahead of.
    // The finish lies beyond the leading bot: its mark is drawn under the bot's, and fades where the two meet.
    checkpoint.object().transform().setSiblingIndex(area.object().transform().siblingIndex());
    auto& fades = mark.add<FadesUnder>();
    fades.group = mark.add<CanvasGroup>();
    fades.over = marker.pointer;
    auto& checkpointView = checkpoint.add<CheckpointMarkerView>();
    checkpointView._marker = pointTo;
    hud.holder.CheckpointMarkerView = checkpointView;
}

void addArenaScenarioViews(const Hud& hud) {
    const Box plate = hud.area.hudPlate("Destroyed cars").inset(Anchor::Bottom, 64).padding(Theme::gap).hidden();
    const Box row = plate.row();
    row.icon("local_fire_department", 36, Theme::danger);
    auto& bar = plate.add<ArenaScenarioProgressBar>();
    bar._filler = row.progressBar(0, Theme::danger).size(220, 14);
    bar._text = row.text("0 / 0", {Typeface::Display, 32, Anchor::Right, false}).width(96);
    hud.holder.ArenaScenarioProgressBar = bar;

    // A won level switches the HUD's main canvas off, and the banner must still show then.
    constexpr int aboveTheHud = 20;
    Object& root = Object::create("Arena scenario win");
    const Box area = screen(root, aboveTheHud);
    const Box banner = area.hudPlate("Arena win").at(Anchor::Center, {0, 140}).padding(Theme::large).hidden();
    banner.icon("emoji_events", 64, Theme::accent);
    banner.text({"ArenaScenario/Win", "Arena cleared!"}, {Typeface::Display, 64, Anchor::Center, false});
    hud.holder.ArenaScenarioWinView = banner.add<ArenaScenarioWinView>();
}

void addFinishPanel(const Hud& hud) {
    constexpr float width = 520;
    const Box panel = hud.area.panel("Finish").at(Anchor::Center, {0, 60}).width(width).hidden();
    auto& view = panel.add<FinishViewNoTimer>();
    const Box head = panel.row();
    head.icon("sports_score", 48, Theme::accent);
    view.FinishTimerText = head.heading({"Hud/CourseComplete", "Course complete!"}).grow();
    const auto credits = panel.note({"Hud/CourseCredits", "Built by the Dentworks crew."});
    credits->takesPointers = true; // For its link.
    view.CreditsText = credits;
    auto& links = credits.add<TMProLink>();
    links.text = *credits;
    links._urlIdContainers.push_back(
        {.Url = Resources::load<CommunityLinks>(CommunityLinks::resourcePath)->crew, .Id = "crew"});
    view._finishButton = panel.primaryButton({"Hud/Finish", "Finish"}, "check");
    // What else the button does is the scene's to bind.
    view._finishButton->object().add<MissionUIEvents>().missionUIEvent = MissionUIEvent::FinishMission;
}

void addMessagePlaces(const Hud& hud) {
    const Box messages = hud.notices.column(Theme::small).named("Messages");
    messages.object().require<LineLayout>().expandsWidth = false;
    hud.holder.MsgParent = messages->transform();
    hud.holder.MsgMissionPos = addPlace(messages, "Mission messages", Anchor::Center, {0, 160});
    hud.holder.MsgIngamePos = addPlace(messages, "Game messages", Anchor::Center, {0, 80});
}

} // namespace content
