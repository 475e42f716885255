/*
 * Makes the catalogue of templates from which the reward track's elements are built, one for each
 * car and map. The catalogue holds functions, and buildElement does the work when a template is
 * turned into an object. An element has a rail of line halves and gift nodes, and a card with the
 * picture, the words and the button. Everything that some state needs is built at once and hidden;
 * the two state machines then list which objects belong to which state. Some objects serve several
 * states, and the green lines are shared with the fill animator too.
 */
#include "content/screens/results/reward_elements.hpp"

#include "content/cars/car_record.hpp"
#include "content/maps/maps.hpp"
#include "content/screens/menus/map_buttons.hpp"
#include "content/screens/menus/menu_pictures.hpp"
#include "content/screens/results/car_picture.hpp"
#include "content/screens/widgets.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "engine/ui/layout/layout.hpp"
#include "game/progress/reward_element_animation.hpp"
#include "game/progress/reward_list.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/save/tuning_tables.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr float railWidth = 48;
constexpr float lineWidth = 8;
constexpr float nodeSize = 42;
constexpr Vec2 pictureSize{136, 76};
constexpr float raceWidth = 120;
// A long name takes two lines rather than run under the button. Both lines' room is kept for every name, and a
// short one sits on the lower line, so that what is said under it stands at one height in every element.
constexpr float nameHeight = 52;
constexpr float statusHeight = 20;
constexpr TextStyle nameStyle{.typeface = Typeface::Medium,
                              .size = 22,
                              .alignment = Anchor::BottomLeft,
                              .wraps = true,
                              .bestFit = true,
                              .minSize = 15,
                              .maxSize = 22};
constexpr TextStyle statusStyle{.typeface = Typeface::Medium,
                                .size = 17,
                                .alignment = Anchor::Left,
                                .wraps = false,
                                .bestFit = true,
                                .minSize = 12,
                                .maxSize = 17};
constexpr Color lockedLine = Color::hex(0x3A4457);
constexpr Color unlockedLine = Theme::good;

// The pieces of one rail, kept so that the state machines and the animator can be linked to them.
// The green lines are held as images because the animator works on their fill; the other pieces
// are only switched on and off.
struct Rail {
    Ref<Object> greyUpper, fadedUpper, greyLower, fadedLower;
    Ref<SpriteImage> greenUpper, greenLower;
    Ref<Object> greyNode, greenNode;
};

/// Half a line, over the upper or lower half of the rail; faded towards its outer end when it is the track's end.
Widget<SpriteImage> halfLine(const Box& rail, bool upper, Color color, bool faded) {
    // The line hangs on the rail's vertical middle axis and reaches half its width to each side,
    // so it is 8 units wide whatever the rail's width is.
    const float half = lineWidth / 2;
    const auto made = rail.image(nullptr, color)
                          .named(upper ? "Upper line" : "Lower line")
                          .fill({0.5f, upper ? 0.5f : 0.f}, {0.5f, upper ? 1.f : 0.5f}, {-half, -half, 0, 0});
    // The first colour belongs to the bottom end and the second to the top. An upper half is
    // therefore solid at the node and clear at its top, and a lower half is the mirror of that.
    if (faded)
        made->setGradient(upper ? color : color.withAlpha(0), upper ? color.withAlpha(0) : color);
    // A part-filled line shows its upper part, so both halves grow down the track, in the
    // direction in which the elements follow one another.
    made->setFillMethod(FillMethod::FromTop);
    return made;
}

Box node(const Box& rail, Color color, Color ink, const char* name) {
    const Box made = rail.box(name).at(Anchor::Center).size(nodeSize, nodeSize);
    // Rounding the corners by half the size, 21 of 42, turns the square plate into a disc.
    made.image(roundedSprite(nodeSize / 2), color).fill();
    made.icon("redeem", 24, ink).at(Anchor::Center);
    return made;
}

// All the pieces lie in the same rail and start hidden; the looks choose among them. The nodes are
// added after the lines so that they cover the point where the two halves meet.
Rail addRail(const Box& element) {
    const Box rail = element.box("Rail").width(railWidth).tall();
    Rail made;
    made.greyUpper = halfLine(rail, true, lockedLine, false).hidden().object();
    made.fadedUpper = halfLine(rail, true, lockedLine, true).hidden().object();
    made.greyLower = halfLine(rail, false, lockedLine, false).hidden().object();
    made.fadedLower = halfLine(rail, false, lockedLine, true).hidden().object();
    made.greenUpper = halfLine(rail, true, unlockedLine, false).hidden();
    made.greenLower = halfLine(rail, false, unlockedLine, false).hidden();
    made.greyNode = node(rail, Theme::raised, Theme::mutedText, "Grey gift").hidden().object();
    made.greenNode = node(rail, unlockedLine, Theme::onAccent, "Green gift").hidden().object();
    return made;
}

// Ties a state to the objects that are shown in it. The list may be empty, and the same object may
// stand in the lists of several states.
template <class T>
std::shared_ptr<ObjectsState<T>> look(T identifier, std::vector<Ref<Object>> objects = {}) {
    return std::make_shared<ObjectsState<T>>(identifier, std::move(objects));
}

void addConnectorLooks(RewardElementConnectionViewStateMachine& connectors, const Rail& rail) {
    using enum RewardConnectorVariant;
    const Ref<Object> greenUpper = rail.greenUpper->object();
    const Ref<Object> greenLower = rail.greenLower->object();
    // At the top, None still shows the plain grey half, while at the bottom it shows nothing. Only
    // an element at the start of the track gets the faded or the green half from this list; the
    // green half of the others comes with the Unlocked look in buildElement.
    connectors._topConnectors = {look(None, {rail.greyUpper}), look(FirstLocked, {rail.fadedUpper}),
                                 look(FirstUnlocked, {greenUpper})};
    // The grey half is used whenever the next element is locked, whether or not this one is. The
    // faded half is kept for a locked end of the track.
    connectors._bottomConnectors = {
        look(None),
        look(ThisUnlockedBottomUnlocked, {greenLower}),
        look(ThisUnlockedBottomLocked, {rail.greyLower}),
        look(ThisLockedBottomLocked, {rail.greyLower}),
        look(LastLocked, {rail.fadedLower}),
        look(LastUnlocked, {greenLower}),
    };
}

// The picture is a function because the two kinds of reward get theirs differently: a map's sprite
// is set at once, while a car's is left to a component added to the picture.
struct Reward {
    Words name;
    std::function<void(const Widget<SpriteImage>&)> showPicture;
};

/// A car's full name, with its year held to the model: a name that takes two lines never leaves "'16" alone on the
/// second.
std::string carName(const CarData& car) {
    std::string name = car.GetCarFullName();
    // Only the space before the last " '" is replaced, so "Some Car '16" keeps its first space and
    // may break there but not before the year. A name without such a year is returned as it is.
    if (const std::size_t year = name.rfind(" '"); year != std::string::npos)
        name.replace(year, 1, "\u00A0");
    return name;
}

// Turns a catalogue entry's type and id into what the element shows. A map's id serves as the end
// of its translation key and as the source of its fallback name.
Reward describe(RewardType type, const std::string& id) {
    if (type == RewardType::Map)
        return {{"Maps/" + id, displayName(id)},
                [id](const Widget<SpriteImage>& picture) { picture->setSprite(mapPicture(id)); }};
    // A car's id has to be a number in text, or stoi throws. The catalogue makes these ids with
    // to_string, so they convert back exactly.
    const int carId = std::stoi(id);
    // The lookup needs the game context to exist, which is one reason to describe a reward when
    // its element is built and not when the catalogue is made. If the car is not found, its id
    // stands in for the name.
    const CarData* car = GameContext::Instance->CarsData->findCarData(carId);
    return {car ? carName(*car) : id, [carId](const Widget<SpriteImage>& picture) {
                auto& fetch = picture.add<CarPicture>();
                fetch.image = picture;
                fetch.carId = carId;
            }};
}

void buildElement(Object& root, RewardType type, const std::string& id) {
    const Box element = becoming(root).row(Theme::small).height(rewardElementHeight);
    // No padding is left above or below, so the rails of neighbouring elements touch and read as
    // one unbroken line.
    element.object().require<LineLayout>().padding = {0, Theme::small, 0, 0};
    const Rail rail = addRail(element);

    const Box card = element.card("Reward")
                         .grow()
                         .tall()
                         .padding({Theme::small, Theme::gap, Theme::small, Theme::small})
                         .row(Theme::gap)
                         .grow();
    const Reward reward = describe(type, id);

    const Box frame =
        card.image(roundedSprite(Theme::controlRadius - 4)).named("Frame").size(pictureSize.x, pictureSize.y);
    frame.add<Mask>(Mask::Shape::Graphic, false);
    const auto picture = frame.image(nullptr).named("Picture").fill();
    // The picture covers the frame and the mask cuts off the excess. The frame is a little wider
    // than 16:9: at 136 units wide the picture is 76.5 high, half a unit more than the frame's 76.
    picture.add<AspectFitter>(AspectFitter::Mode::CoverParent, 16.f / 9.f);
    reward.showPicture(picture);
    const Box padlock = frame.box("Padlock").fill().hidden();
    padlock.image(nullptr, Theme::shade).fill();
    padlock.icon("lock", 30, Theme::text).at(Anchor::Center);

    const Box words = card.column(Theme::tiny).grow().align(Anchor::Left);
    words.text(reward.name, nameStyle).named("Reward name").height(nameHeight);
    // The text is empty here because the level is not known to the template; the element gets the
    // reference to fill it in.
    const auto required =
        words.text("", statusStyle, Theme::mutedText).named("Level required").height(statusHeight).hidden();
    // The line above belongs to the Locked look and this one to the Unlocked look, so a single
    // status line stands under the name.
    const auto unlocked = words.text({"RewardList/Unlocked", "Unlocked"}, statusStyle, Theme::good)
                              .named("Unlocked")
                              .height(statusHeight)
                              .hidden();

    const auto race = card.primaryButton({"RewardList/Race", "Drive"}).named("Race").width(raceWidth).hidden();

    auto& element_ = root.add<RewardElement>();
    element_._raceButton = race;
    element_._levelRequiredText = required;

    auto& states = root.add<RewardElementLockedStateMachine>();
    // The green upper half also appears in the FirstUnlocked connector look, so two state machines
    // switch the same object. Keep both lists in step when the rail's pieces change.
    states._states = {
        look(RewardUnlockState::Locked, {rail.greyNode, padlock.object(), required.object()}),
        look(RewardUnlockState::Unlocked,
             {rail.greenNode, rail.greenUpper->object(), race.object(), unlocked.object()}),
    };
    element_._lockedStateMachine = states;

    auto& connectors = root.add<RewardElementConnectionViewStateMachine>();
    addConnectorLooks(connectors, rail);
    element_._connectionStateMachine = connectors;

    auto& animator = root.add<RewardConnectorFillAnimator>();
    // The animator has separate slots for the ends of the track and for the elements between them.
    // One image per half fills both slots here, because the rail has a single green line for each.
    animator._topThisUnlocked = animator._topFirstUnlocked = rail.greenUpper;
    animator._bottomUnlocked = animator._bottomLastUnlocked = rail.greenLower;
    animator._presentGrey = rail.greyNode;
    animator._presentGreen = rail.greenNode;
    animator._raceButton = race.rect();
    element_._connectorFillAnimator = animator;
}

/// The maps that a level of the built-in track rewards, and every free-roam map.
std::vector<std::string> rewardMaps() {
    // Free-roam maps come first, then the track's maps that are not yet in the list. With A and B
    // to roam and B, C, C as rewards, the result is A, B, C, so a rewarded map never gets a second
    // template.
    std::vector<std::string> names;
    for (const FreeroamMap& map : freeroamMaps())
        names.emplace_back(map.sceneName);
    // The loop keeps the temporary settings alive because Levels is a member of them. A function
    // that returned a reference into the temporary would not extend its life in the same way
    // before C++23.
    for (const LevelProgressStepData& step : LevelProgressSettingsData().Levels)
        if (step.Reward.Type == RewardType::Map && std::ranges::find(names, step.Reward.Map) == names.end())
            names.push_back(step.Reward.Map);
    return names;
}

// The type and the id are captured by value, since the function is called long after the strings
// it was made from are gone.
RewardElementsCatalog::RewardElementEntry entry(RewardType type, std::string id) {
    return {type, id, {"Reward " + id, [type, id](Object& root) { buildElement(root, type, id); }}};
}

} // namespace

std::shared_ptr<RewardElementsCatalog> rewardElementsCatalog() {
    auto catalog = std::make_shared<RewardElementsCatalog>();
    catalog->name = "Result screen rewards";
    // Cars and maps share one list, so a car's number is stored as text like a map's name, and the
    // type tells them apart.
    for (const int id : carIds())
        catalog->_entries.push_back(entry(RewardType::Car, std::to_string(id)));
    for (const std::string& map : rewardMaps())
        catalog->_entries.push_back(entry(RewardType::Map, map));
    return catalog;
}

} // namespace content
