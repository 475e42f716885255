/*
 * Builds the garage: a scrolling grid of car tiles beside a sheet with the chosen car's data and
 * the buttons that suit its lock. The prefab's builder puts the managing components on the root
 * and the visible part in a hidden panel below it. It then makes a tile for each car of the game
 * context's catalogue, and hands the tiles to the garage manager and some of them to the sorter.
 * The sheet's texts and panels are passed to CarInfoBlock as references, so the layout here only
 * decides where they stand.
 */
#include "content/screens/menus/garage_screen.hpp"

#include "content/screens/widgets.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "game/garage/car_selection_view.hpp"
#include "game/garage/garage_buttons.hpp"
#include "game/garage/garage_manager.hpp"
#include "game/progress/level_progress_service.hpp"
#include "game/progress/seven_day_reward.hpp"
#include "game/services/analytics_senders.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/save/tuning_tables.hpp"

#include <set>

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr int sortOrder = 20;         // Above both menus.
constexpr Vec2 carTileSize(212, 132); // Three columns at 16:9, widened to fill the list.
constexpr float sheetWidth = 500;
// The picture is 32 narrower than the sheet, 16 on either side, so the two widths change together.
constexpr Vec2 previewSize(468, 112);
constexpr Vec2 flagSize(42, 28);

/// Scrolls the list to the chosen car whenever the garage opens, as the saved car may sit far down the list. It waits
/// a frame, for the list's first sort.
class ChosenCarInView : public Component {
public:
    // onEnable goes through this reference, so it has to be set before the component is first
    // enabled.
    Ref<GarageManager> garage;
    Ref<ScrollView> list;

private:
    void onEnable() override { garage->OnOpenGarage.add(this, &ChosenCarInView::opened); }
    void onDisable() override { garage->OnOpenGarage.remove(this, &ChosenCarInView::opened); }
    // Takes false as well, so closing the garage before the next late update cancels the scroll.
    void opened(bool open) { pending_ = open; }

    void onLateUpdate() override {
        // The exchange clears the request before the car is looked at, so each opening is answered
        // once: with no car selected it is dropped, not tried again on later frames.
        if (!std::exchange(pending_, false) || !garage->SelectedCar())
            return;
        // Empty references are skipped, and a chosen car without a tile leaves the list where it
        // is.
        for (const Ref<CarGarageButtonView>& button : garage->_carButtons)
            if (button && button->CarData() == garage->SelectedCar())
                list->reveal(button->object().require<RectTransform>());
    }

    // Set by the garage's event and used up by the next late update.
    bool pending_ = false;
};

/// The cars that the level track rewards, whatever the save record's table says later.
std::set<int> levelRewardCars() {
    std::set<int> ids;
    // Reads a freshly made settings object, not the saved one. The loop keeps that temporary alive
    // because Levels is reached directly as its member; through a function returning a reference
    // it would be destroyed before the first step under the rules before C++23.
    for (const LevelProgressStepData& step : LevelProgressSettingsData().Levels)
        if (step.Reward.Type == RewardType::Car)
            ids.insert(step.Reward.Car);
    return ids;
}

// Makes a car's tile and gives its view the frames to switch between: selection, unlocked, level
// lock and ad lock.
Ref<CarGarageButtonView> addCarTile(const Box& list, const std::shared_ptr<CarData>& car) {
    const auto tile = list.tile(car->GetCarFullName(), car->PreviewSprite, carTileSize).named(car->GetCarFullName());
    auto& view = tile.add<CarGarageButtonView>();
    view._carData = car;
    // "Picture" and "Selection" are looked up by name among the parts that tile() makes, so a
    // renamed part has to be renamed here too.
    view._carImage = tile.part<SpriteImage>("Picture");
    view._selectedFrame = tile.part("Selection").object();
    view._unlockedFrame = tile.box("Unlocked").hidden().object();
    // The level badge and the ad badge sit in the same corner, so only one of them can be read at
    // a time.
    const Box star = tile.badge("", Theme::accent, "star").named("Level lock").inset(Anchor::TopRight, Theme::small);
    view._starFrame = star.object();
    view._levelRequiredText = star.caption();
    view._adsFrame = tile.badge({"Garage/Ad", "AD"}, Theme::good, "ondemand_video")
                         .named("Ad lock")
                         .inset(Anchor::TopRight, Theme::small)
                         .object();
    // The seven-day reward's tank is the one car whose tile gets this extra component.
    if (car->ID == SevenDayRewardService::TANK_CAR_ID)
        tile.add<TankGarageDisabler>();
    return view;
}

/// One line of the spec sheet; the code writes its label and value.
Ref<Text> specRow(const Box& sheet) {
    return sheet.note("", Theme::text).height(20);
}

// Fills the sheet from top to bottom and stores each changing part in `info`. Of the three rows of
// buttons at its end, for a free car, one behind an ad and one behind a level, only the first
// starts visible.
void addSheet(const Box& body, CarInfoBlock& info, GarageManager& garage) {
    const Box sheet = body.panel("Car sheet").width(sheetWidth).tall().padding(Theme::gap);
    sheet.object().require<LineLayout>().spacing = Theme::small;
    info._carIamge = sheet.image(nullptr).named("Car picture").size(previewSize.x, previewSize.y);
    info._carIamge->setKeepsAspect(true);
    const Box title = sheet.row(Theme::small);
    info._flag = title.image(nullptr).named("Flag").size(flagSize.x, flagSize.y);
    info._carName = title.heading("").grow();

    const Box specs = sheet.card("Specifications");
    specs.object().require<LineLayout>().spacing = 0;
    // The list holds the addresses of the fields, so each new row is stored straight into its
    // field. Its order is the order of the rows on the sheet.
    for (Ref<Text>* row :
         {&info._displacementText, &info._maxPowerText, &info._maxTorqueText, &info._lengthText, &info._widthText,
          &info._heightText, &info._waeightText, &info._divetrainText, &info._aspirationText})
        *row = specRow(specs);

    const Box level = sheet.row(Theme::small).named("Level panel").hidden();
    level.icon("star", Theme::iconSize, Theme::accent);
    info._levelText = level.label("").grow();
    info._levelPanel = level.object();
    const Box ad = sheet.row(Theme::small).named("Ad panel").hidden();
    ad.icon("ondemand_video", Theme::iconSize, Theme::good);
    ad.label({"Garage/WatchToUnlock", "Watch an ad to unlock this car"}).grow();
    info._adsPanel = ad.object();
    // Takes up the free height, which keeps the buttons at the bottom edge.
    sheet.spacer();

    const Box free = sheet.row().named("Free car buttons");
    // Without its scene the paint shop would only flash the loading screen.
    if (Scene::indexOf(TuningButton::paintScene) >= 0) {
        const auto tuning = free.button({"Garage/Tuning", "Tuning"}, "palette").grow();
        auto& tuningButton = tuning.add<TuningButton>();
        tuningButton._garageManager = garage;
        tuningButton._tunningButton = tuning;
        // Stays unset when the scene is missing, so whoever uses _tuningButton has to allow for an
        // empty reference.
        garage._tuningButton = tuning.object();
    }
    const auto race = free.primaryButton({"Garage/Race", "Drive"}, "sports_score").grow();
    auto& raceButton = race.add<RaceButton>();
    raceButton._garageManager = garage;
    raceButton._raceButton = race;
    info._freeCarButtons = free.object();

    const Box ads = sheet.row().named("Ad car buttons").hidden();
    const auto unlock = ads.primaryButton({"Garage/Unlock", "Unlock"}, "ondemand_video").grow();
    auto& unlockButton = unlock.add<UnlockCarButton>();
    unlockButton._garageManager = garage;
    unlockButton._unlockButton = unlock;
    info._adsCarButtons = ads.object();

    const Box locked = sheet.row().named("Level car buttons").hidden();
    // Never clickable: it only fills the place of the action while the level is too low.
    locked.button({"Garage/Locked", "Locked"}, "lock").grow()->setInteractable(false);
    info._levelCarButtons = locked.object();
}

void addNoAdPopup(const Box& safe, GarageManager& garage) {
    // The manager holds the dialog's root to show it, and both of the dialog's buttons run its
    // CloseNoAdPopup.
    garage.adsNotReady = addNoAdDialog(safe, Delegate<>(&garage, &GarageManager::CloseNoAdPopup)).object();
}

void buildGarage(Object& root) {
    const Box safe = screen(root, sortOrder);
    auto& selection = root.add<CarSelectionView>();
    auto& garage = root.add<GarageManager>();
    selection._garageManager = garage;
    auto& analytics = root.add<ChangeCarAnalyticEvent>();
    analytics._garageManager = garage;
    root.add<MainMenuGarageAnalytics>();

    // Only this panel is hidden. The components on the root lie outside it and don't go inactive
    // with it.
    const Box panel = safe.box("Car selection").fill().hidden();
    selection._carSelectionPanel = panel.object();
    panel.backdrop();
    // Clear of the banner at the bottom.
    const Box page = panel.column(Theme::gap).fill({Theme::margin, Theme::margin, Theme::margin, Theme::bannerSize.y});
    const Box header = page.row().named("Header");
    header.title({"Garage/Title", "Garage"}).grow();
    const auto close = header.iconButton("close").named("Close garage");
    close->clicked.add(&selection, &CarSelectionView::Close);
    root.add<GarageAnalytics>()._backButton = close;

    const Box body = page.row(Theme::margin).named("Body").grow();
    const auto list = body.scrollGrid(carTileSize, Theme::gap).named("Cars").tall();
    list->content->object().require<GridLayout>().alignment = Anchor::TopLeft;
    auto& sorter = list.add<GarageCarButtonsSorter>();
    sorter._buttonsParent = list->content->transform();
    const std::set<int> rewarded = levelRewardCars();
    // The game context and its car data must exist before the prefab is built, as the tiles are
    // made once, from the list as it is then.
    for (const std::shared_ptr<CarData>& car : GameContext::Instance->CarsData->_carsData) {
        const Ref<CarGarageButtonView> button = addCarTile(inside(list->content->object()), car);
        garage._carButtons.push_back(button);
        // Every car is in _carButtons, but the sorter is told of only some: car 0 is pinned first,
        // even if the level track rewards it, and the rewarded cars are to be sorted. A car that
        // is neither goes into neither field.
        if (car->ID == 0)
            sorter._fixedFirstButton = button;
        else if (rewarded.contains(car->ID))
            sorter._buttonsToSort.push_back(button);
    }
    auto& inView = root.add<ChosenCarInView>();
    inView.garage = garage;
    inView.list = list;
    auto& info = body.add<CarInfoBlock>();
    // Comes after the list in the same row, which places the sheet beside it on the far side.
    addSheet(body, info, garage);
    addNoAdPopup(safe, garage);
}

} // namespace

// Nothing in this function hides the dialog after a click; that is left to `close`. The returned
// root is what the caller keeps to show it.
Box addNoAdDialog(const Box& parent, const Delegate<>& close) {
    const DialogFrame popup = parent.dialog({"Garage/NoAd", "No ad right now"}, 480);
    popup.body.label({"Garage/NoAdText", "No ad is ready. Try again in a moment."}, Theme::mutedText);
    popup.close->clicked.add(close);
    popup.buttons.primaryButton({"Dialogs/Accept", "OK"})->clicked.add(close);
    return popup.root.hidden();
}

void registerGarageScreen() {
    // Only the builder is stored under this path; no object is made until the prefab is asked for.
    Resources::addPrefab("GarageView/GarageCanvas", &buildGarage);
}

} // namespace content
