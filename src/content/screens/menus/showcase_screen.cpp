/*
 * Builds the in-level showcase, where the player picks a car, unlocks it with ads, drives it or
 * has it painted. buildShowcase makes the window and a logic object with showcaseStats and the
 * state machine of the buttons; the helpers then build the views and store references in these
 * components. A click on a car's tile goes to showcaseReplacer as the number of its stand, while
 * driving, unlocking and painting call showcaseStats. The car list and the variants share one
 * page, the variants hidden at first. The components must exist before the helpers run, because
 * these write into them.
 */
#include "content/screens/menus/showcase_screen.hpp"

#include "content/maps/maps.hpp"
#include "content/screens/menus/garage_screen.hpp"
#include "content/screens/results/car_picture.hpp"
#include "content/screens/widgets.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/material.hpp"
#include "game/cameras/helpers/motions.hpp"
#include "game/garage/showcase_stats.hpp"
#include "game/garage/showcase_window.hpp"
#include "game/menus/ui_components.hpp"
#include "game/services/rewarded_ad_counter_view.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr int sortOrder = 15; // Over the HUD; the garage and the settings cannot open with it.
constexpr Vec2 tileSize(212, 124);
constexpr float sheetWidth = 470;
constexpr Vec2 pictureSize(438, 124);
constexpr Vec2 flagBox(42, 28);
constexpr float specLabelWidth = 130;
constexpr float noticeWidth = 420;
constexpr Vec2 variantTileSize(236, 150);

/// Cars, each on a stand of its own, so that the marker of the car on show can be put on the stand's tile.
void addTiles(const Box& body, showcaseStats& show, ShowcaseWindow& window) {
    const auto list = body.scrollGrid(tileSize, Theme::gap).named("Showcase cars").tall();
    const Box stands = inside(list->content->object());
    auto& replacer = stands.add<showcaseReplacer>();
    window._replacer = replacer;
    // Stands are numbered from 0 in the order of _carsData, while _carElements is keyed by car ID.
    // If the third car has ID 7, its click sends 2 and its view is stored under 7. The number is
    // captured by value, so the later ++stand does not change it. Two cars with one ID would share
    // an entry, and the later view would replace the earlier.
    int stand = 0;
    for (const std::shared_ptr<CarData>& car : GameContext::Instance->CarsData->_carsData) {
        const auto tile = stands.box("Stand").tile(car->GetCarFullName(), car->PreviewSprite, tileSize).fill();
        auto& view = tile.add<CarElementView>();
        view._button = tile;
        view._carImage = tile.part<SpriteImage>("Picture");
        view._carNameText = tile.caption();
        view._carNameBox = tile.part<SpriteImage>("Foot");
        // Light enough to leave the car in the picture plain to see.
        view._selectedColor = Theme::accent.withAlpha(0.5f);
        view._unselectedColor = Theme::panel;
        view._lockedColor = Theme::danger.withAlpha(0.5f);
        view.Initialize(car->ID, car->PreviewSprite, car->GetCarFullName());
        // Marks the tile as waiting for this car's picture: the picture studio draws the cars
        // named by such components before others that lack one.
        auto& picture = tile.add<CarPicture>();
        picture.image = view._carImage;
        picture.carId = car->ID;
        show._carElements[car->ID] = view;
        tile->clicked.add(&replacer, [&replacer, stand] { replacer.selectCar(stand); });
        ++stand;
    }
    // Needs all the stands in place, so it follows the loop. The marker does not exist yet, so
    // selector is not assigned until this has run.
    replacer.placeAll();
    // Opening the showcase puts it on the tile of the car on show.
    const auto marker =
        inside(list.object()).image(frameSprite(Theme::controlRadius, 4), Theme::accent).named("Marker");
    marker.fill();
    replacer.selector = marker.object().transform();
}

/// A line of the sheet: what is shown, and then its values.
Box specLine(const Box& specs, const Words& words) {
    const Box line = specs.row(Theme::small).named(words.text).height(20);
    line.note(words, Theme::mutedText).width(specLabelWidth);
    return line;
}

// Starts empty, for the car on show to fill. Values on one line grow to share its room, as length,
// width and height do on the Size line.
Ref<Text> specValue(const Box& line) {
    return line.note("", Theme::text).grow();
}

void addSheetTitle(const Box& sheet, CarInfoView& info) {
    const Box title = sheet.row(Theme::small).named("Car title");
    const Box flag = title.box("Flag box").size(flagBox.x, flagBox.y);
    const auto flagImage = flag.image(nullptr).named("Flag").at(Anchor::Center);
    info.flagImg = flagImage;
    // The image gets no size of its own here; the fitting component is given the rect of the 42 by
    // 28 flag box to size it by.
    auto& fit = flagImage.add<FitImageNativeSize>();
    fit._image = flagImage;
    fit._fitBy = flag.rect();
    fit._useMinMax = true;
    const Box names = title.column(Theme::tiny).grow();
    info.brandName = names.note("", Theme::mutedText);
    info.nameYear = names.heading("");
    info.PP = title.badge("", Theme::accent).named("Performance points").caption();
}

void addSpecs(const Box& sheet, CarInfoView& info) {
    const Box specs = sheet.card("Specifications");
    specs.object().require<LineLayout>().spacing = 2;
    info.displacement = specValue(specLine(specs, {"Showcase/Engine", "Engine"}));
    info.maxPower = specValue(specLine(specs, {"Showcase/Power", "Power"}));
    info.maxTorque = specValue(specLine(specs, {"Showcase/Torque", "Torque"}));
    info.driveTrain = specValue(specLine(specs, {"Showcase/Drive", "Drive"}));
    info.aspiration = specValue(specLine(specs, {"Showcase/Aspiration", "Aspiration"}));
    const Box size = specLine(specs, {"Showcase/Size", "Size"});
    info.length = specValue(size);
    info.width = specValue(size);
    info.height = specValue(size);
    info.weight = specValue(specLine(specs, {"Showcase/Weight", "Weight"}));
}

/// The unlock button, with the count of ads watched on it and, over it, the wait before the next.
void addUnlockButton(const Box& actions, showcaseStats& show, CarInteractiveButtonsStateMachine& buttons) {
    // Everything lies in one holder, and _unlockBtn is that holder, so hiding it takes the border,
    // the wait cover and the count away with the button. Children are added from back to front:
    // button, border, cover, count.
    const Box holder = actions.box("Unlock").height(Theme::controlHeight).grow();
    buttons._unlockBtn = holder.object();
    const auto unlock = holder.primaryButton({"Showcase/Unlock", "Watch an ad"}, "ondemand_video").fill();
    unlock->clicked.add(&show, &showcaseStats::clickUnlockCar);

    auto& border = holder.box("Running border").fill(-Theme::tiny).add<RunningBorderController>();
    auto& borderImage = border.object().add<SpriteImage>(nullptr, Color::white);
    // The border lies over the button, so it must let touches through.
    borderImage.takesPointers = false;
    borderImage.setMaterial(Material::create("ui_running_border"));
    border.borderColor = Color::white; // Seen on the orange button and round it.
    border.gradientStart = Color::white;
    border.gradientEnd = Theme::accent.withAlpha(0);
    border.borderWidth = 0.08f;
    border.stripeCount = 2;

    // On the sheet, which stays active while the showcase is open: the showcase sets the countdown going before it
    // shows the button.
    auto& counter = actions.object().parent()->add<RewardedAdCounterView>();
    // Beside the button, not in it, so that a touch on it goes nowhere; opaque, so that the seconds stand alone.
    const auto blocker = holder.image(roundedSprite(Theme::controlRadius), Theme::raised).named("Wait").fill();
    // Unlike the border, the cover has to catch touches while it is shown, or they would reach the
    // button beneath during the wait.
    blocker->takesPointers = true;
    counter._buttonBlocker = blocker;
    counter._countdownText = blocker.text("", Theme::button, Theme::text).fill();
    counter._requierCounterText = holder.badge("", Theme::panel).named("Ads watched").inset(Anchor::Right).caption();
}

// Builds the four parts that the state machine is given: the ad note, the level lock, the row for
// a free car and the unlock button. All four end up hidden, so none shows until it is switched on.
void addActions(const Box& sheet, showcaseStats& show, CarInteractiveButtonsStateMachine& buttons) {
    const Box info = sheet.row(Theme::small).named("Ad unlock info").hidden();
    info.icon("ondemand_video", Theme::iconSize, Theme::good);
    info.note({"Showcase/AdInfo", "Watch ads to unlock this car"}, Theme::mutedText).grow();
    buttons._rewardedUnlockInfo = info.object();

    const Box level = sheet.row(Theme::small).named("Level lock").hidden();
    level.icon("lock", Theme::iconSize, Theme::accent);
    show._levelRequiredText = level.label("").grow();
    buttons._levelLockedInfo = level.object();

    const Box actions = sheet.row().named("Showcase actions");
    // A car that may be driven may also be painted.
    const Box free = actions.row().named("Free car actions").grow().hidden();
    free.button({"Showcase/Variants", "Variants"}, "palette")->clicked.add(&show, &showcaseStats::openSingleCar);
    const auto spawn = free.primaryButton({"Showcase/Spawn", "Drive this car"}, "sports_score").grow();
    spawn->clicked.add(&show, &showcaseStats::clickLoadCar);
    // The whole row counts as the spawn button, so Variants appears and disappears with it.
    buttons._spawnBtn = free.object();
    addUnlockButton(actions, show, buttons);
    buttons._unlockBtn->setActive(false);
    // With neither button, as for a car that a level unlocks, the row gives its room back.
    sheet.add<LayoutParentActiveByChildren>()._parentToToggle = actions.object();
}

Box addSheet(const Box& body, showcaseStats& show, CarInteractiveButtonsStateMachine& buttons) {
    const Box sheet = body.panel("Showcase sheet").width(sheetWidth).tall().padding(Theme::gap);
    sheet.object().require<LineLayout>().spacing = Theme::small;
    auto& info = sheet.add<CarInfoView>();
    // A picture drawn late arrives through this reference too: the studio looks for a
    // showcaseStats whose curCar matches and sets the sprite of carImg.
    show._carInfoView = info;
    info.carImg = sheet.image(nullptr).named("Car picture").size(pictureSize.x, pictureSize.y);
    info.carImg->setKeepsAspect(true);
    addSheetTitle(sheet, info);
    addSpecs(sheet, info);
    sheet.spacer();
    addActions(sheet, show, buttons);
    return sheet;
}

/// Passes over the showcase, then fades away.
void addUnlockedNotice(const Box& safe, showcaseStats& show) {
    const Box notice = safe.panel("Car unlocked").at(Anchor::Top, {0, -Theme::large}).width(noticeWidth).hidden();
    notice.object().require<LineLayout>().spacing = Theme::small;
    notice.row().align(Anchor::Center).icon("lock_open", 40, Theme::good);
    const auto words = notice.heading({"Showcase/Unlocked", "Car unlocked!"}).align(Anchor::Center);
    auto& outline = words.add<TMProOutline>();
    outline._width = 2;
    outline.color32 = Theme::panel;
    auto& vanishing = notice.add<UiVanishing>();
    vanishing._vanishingPause = 2;
    vanishing._vanishingDuration = 1;
    // The notice is already hidden, so the search must take in inactive objects. It runs after the
    // contents are made, because a graphic added later would be missing from the list and would
    // not fade.
    for (Graphic* graphic : notice.object().getAllInChildren<Graphic>(Inactive::Include))
        vanishing._graphics.push_back(*graphic);
    show.rewardFine = notice.object();
}

void addAdPopups(const Box& safe, showcaseStats& show) {
    show.adsNotReady = addNoAdDialog(safe, Delegate<>(&show, &showcaseStats::CloseNoAdPopup)).object();

    const DialogFrame failed = safe.dialog({"Showcase/AdFailed", "The ad did not finish"}, 480);
    failed.body.label({"Showcase/AdFailedText", "Watch an ad to the end to count it."}, Theme::mutedText);
    auto& hider = failed.root.add<disableObject>();
    failed.close->clicked.add(&hider, &disableObject::disableObj);
    failed.buttons.primaryButton({"Dialogs/Accept", "OK"})->clicked.add(&hider, &disableObject::disableObj);
    show.rewardFailed = failed.root.hidden().object();
}

/// Asks before leaving for the paint shop.
Ref<Object> addPaintQuestion(const Box& safe, showcaseStats& show, const Words& title, const Words& text) {
    // Both questions lead to the same openCustomization call, so the showcase has to know from its
    // own state whether a new variant or a chosen one is meant. The dialog sits on the safe area,
    // not in the panel, and is returned hidden.
    const DialogFrame ask = safe.dialog(title, 480);
    ask.body.label(text, Theme::mutedText)->setWraps(true);
    auto& hider = ask.root.add<disableObject>();
    ask.close->clicked.add(&hider, &disableObject::disableObj);
    ask.buttons.button({"Dialogs/Cancel", "Cancel"})->clicked.add(&hider, &disableObject::disableObj);
    ask.buttons.primaryButton({"Showcase/Paint", "Paint"}, "brush")
        ->clicked.add(&show, &showcaseStats::openCustomization);
    return ask.root.hidden().object();
}

/// The painted variants of the car on show, to drive one, re-paint one or paint a new one.
void addVariants(const Box& page, const Box& safe, showcaseStats& show) {
    const Box variants = page.column(Theme::gap).named("Variants").grow().hidden();
    show.singleCarUI = variants.object();
    const Box header = variants.row().named("Variants header");
    header.iconButton("arrow_back").named("Back to cars")->clicked.add(&show, &showcaseStats::closeSingleCar);
    header.heading({"Showcase/VariantsTitle", "Variants of this car"}).grow();
    // The same call as the sheet's drive button, and it passes nothing along; what gets loaded
    // depends on what the showcase holds as chosen.
    header.primaryButton({"Showcase/DriveVariant", "Drive this variant"}, "sports_score")
        ->clicked.add(&show, &showcaseStats::clickLoadCar);
    const auto list = variants.scrollGrid(variantTileSize, Theme::gap).named("Variant tiles").grow();
    list->content->object().require<GridLayout>().alignment = Anchor::TopLeft;
    // The list is left empty here; the showcase gets the transform of its content as the parent
    // for the variant tiles.
    show.singleCarHolder = list->content->transform();
    show.customizationAsk =
        addPaintQuestion(safe, show, {"Showcase/NewVariantTitle", "Paint a new variant?"},
                         {"Showcase/NewVariantText", "The car goes to the paint shop as a new variant."});
    show.customizationSlotAsk =
        addPaintQuestion(safe, show, {"Showcase/RepaintTitle", "Repaint this variant?"},
                         {"Showcase/RepaintText", "The chosen variant goes to the paint shop."});
}

// The order matters. The components come before the helpers that write into them, and the dialogs
// and the notice go on the safe area after the panel, so that they draw over it.
void buildShowcase(Object& root) {
    const Box safe = screen(root, sortOrder);
    auto& window = root.add<ShowcaseWindow>();
    const Box panel = safe.box("Showcase").fill().hidden();
    window._showcasePanel = panel.object();
    panel.backdrop().part("Blur").add<translucentAssigner>();

    const Box page = panel.column(Theme::gap).fill({Theme::margin, Theme::margin, Theme::margin, Theme::bannerSize.y});
    const Box header = page.row().named("Header");
    header.title({"Showcase/Title", "Showroom"}).grow();
    header.iconButton("close").named("Close showroom")->clicked.add(&window, &ShowcaseWindow::Close);

    // Made last, so that the views it sets up at its creation are made before it.
    const Box logic = panel.box("Showcase logic");
    auto& show = logic.add<showcaseStats>();
    auto& buttons = logic.add<CarInteractiveButtonsStateMachine>();
    show._carButtonsStateMachine = buttons;

    const Box body = page.row(Theme::margin).named("Body").grow();
    show.allCarUI = body.object();
    addVariants(page, safe, show);
    // Keeps the logic the last child of the panel, behind the page that holds the views, even if a
    // helper adds to the panel before this point.
    logic.object().transform().setAsLastSibling();
    addTiles(body, show, window);
    addSheet(body, show, buttons);
    // Finds the counter that addUnlockButton put on the sheet, so it must follow addSheet. The
    // panel is hidden, hence the search through inactive objects.
    show._rewardedAdCounterView = panel.object().getInChildren<RewardedAdCounterView>(Inactive::Include);
    addUnlockedNotice(safe, show);
    addAdPopups(safe, show);
}

} // namespace

// The scene's name must equal a map's sceneName exactly. Without a match the session is not looked
// at, because && stops at the first false.
bool hasShowcase() {
    const std::string& scene = Scene::active().name();
    const bool freeroam =
        std::ranges::any_of(freeroamMaps(), [&](const FreeroamMap& map) { return scene == map.sceneName; });
    return freeroam && !GameContext::Instance->SessionData.IsNowScenarioSession;
}

// Does nothing in a scene without a showcase, so the caller need not check first. Each call builds
// a new object, so one call a scene is enough.
void addShowcase() {
    if (hasShowcase())
        buildShowcase(Object::create("Showcase"));
}

} // namespace content
