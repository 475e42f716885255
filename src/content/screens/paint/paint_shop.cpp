/*
 * Builds the paint shop's scene: a stage with a circling camera, the game's paint controllers, and
 * a canvas with tabs, side panels and stamp tools. buildPaintShop makes the controllers first and
 * passes them along in a Shop, and each step after that creates its objects and writes references
 * to them into those controllers. The tabs also enter their panels in the PaintUiController's
 * lists under a PaintType, the same key that the tab buttons carry. Starting colours and shine are
 * read from GameContext during building, so the session must already name the car and slot.
 */
#include "content/screens/paint/paint_shop.hpp"

#include "content/cars/car_record.hpp"
#include "content/cars/wheels.hpp"
#include "content/meshes/shapes.hpp"
#include "content/screens/paint/decal_pictures.hpp"
#include "content/screens/widgets.hpp"
#include "content/textures/painter.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphics/polyline.hpp"
#include "framework/localization/localization_manager.hpp"
#include "game/cameras/free/look_pad.hpp"
#include "game/cameras/free/orbit_camera.hpp"
#include "game/environment/scene_scripts.hpp"
#include "game/hud/rotate_ui.hpp"
#include "game/menus/ui_components.hpp"
#include "game/paint/body_customization.hpp"
#include "game/paint/color_pickers.hpp"
#include "game/paint/decal_paint.hpp"
#include "game/paint/paint_manager.hpp"
#include "game/paint/paint_stamps.hpp"
#include "game/paint/texture_saver.hpp"
#include "game/paint/wheels_customization.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"

#include <fmt/format.h>

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr float railWidth = 188;        // Of the tab buttons.
constexpr float sideWidth = 404;        // Of the panel on the right.
constexpr float paletteSide = 206;      // Of a colour square.
constexpr float smallPaletteSide = 160; // Of one that shares its panel with a carousel and the stamp's buttons.
constexpr float stripWidth = 34;        // Of a hue strip.
constexpr float knobArea = 92;          // Each editing knob's square.
constexpr float knobSize = 56;          // The knob itself.
constexpr Vec2 previewSize{512, 288};   // Texels of a slot's preview picture.

constexpr Vec3 cameraStart{12, 215, 0}; // Degrees of pitch and yaw: the car's front left quarter.
// From the point that it circles, on a 16:9 screen: up, to the right so that the car stands clear of the side panel,
// and back.
constexpr Vec3 eyeOffset{0.6f, 0.45f, -1.4f};
constexpr float framedAspect = 16 / 9.f;

/// On a narrower screen the camera stands further off, so that the car keeps its share of the width.
Vec3 eyeFor(float aspect) {
    // Scales the sideways offset and the whole distance to the circled point by the same factor.
    // On a 4:3 screen narrower is about 1.33, so x goes from 0.6 to 0.8 and the camera backs off
    // by a third of away. Screens of 16:9 or wider give 1 and leave the offset as it is.
    const float narrower = std::max(1.f, framedAspect / aspect);
    const float away = DecalPaint::wideDistance - eyeOffset.z;
    return {eyeOffset.x * narrower, eyeOffset.y, eyeOffset.z - away * (narrower - 1)};
}
constexpr float floorSize = 600; // Metres.

/// The scene's shared state while it is being built.
struct Shop {
    // Borrowed pointers: the scene's objects own the components, and the Shop itself lasts only as
    // long as buildPaintShop runs. Listeners must therefore hold a component's pointer and not a
    // reference to the Shop.
    paintManager* manager = nullptr;
    BodyCustomization* body = nullptr;
    WheelsCustomization* wheels = nullptr;
    TextManagement* text = nullptr;
    DecalPaint* decals = nullptr;
    PaintUiController* panels = nullptr;
};

std::shared_ptr<Sprite> markerSprite() {
    // Cached by name, so that the pickers share one sprite. The wider dark ring is drawn first and
    // shows beside the white one, which keeps the marker visible on both light and dark colours.
    return cachedSprite("colour marker", [] {
        Painter painter(64, 64);
        painter.ring({32, 32}, 26, 7, Color::black.withAlpha(0.5f)).ring({32, 32}, 24, 4, Color::white);
        return Sprite::from(painter.image);
    });
}

// The stage.

Object& addStage() {
    Object& stage = Object::create("Stage");
    addDaylight(stage.addChild("Light"), Daylight::Day, 150).settings.ambientIntensity = 1.2f;
    Object& floor = stage.addChild("Floor");
    addMesh(floor, plane(Vec2(floorSize)).build(), Material::lit(Color::hex(0x2B303A), 0.55f));
    Object& turntable = stage.addChild("Turntable");
    // Lifted 5 mm, because two surfaces at the same height would flicker through one another.
    turntable.transform().setLocalPosition({0, 0.005f, 0});
    addMesh(turntable, plane(Vec2(7.5f)).build(), Material::lit(Color::hex(0x3A404C), 0.75f));
    return stage;
}

Camera& addCamera(Object& stage, Transform& target) {
    // The pitch and yaw belong to this parent and the offset to its child, so turning the parent
    // swings the eye round the target.
    Object& orbit = stage.addChild("Orbit");
    orbit.transform().setEuler(cameraStart);
    auto& circling = orbit.add<OrbitCamera>();
    circling.target = target;
    circling.distance = DecalPaint::wideDistance;
    Object& eye = orbit.addChild("Camera");
    const Vec2 screen(Screen::size());
    // The aspect is taken once, as the scene is built. The lower bound of 1 keeps a screen of zero
    // height from dividing by zero.
    eye.transform().setLocalPosition(eyeFor(screen.x / std::max(screen.y, 1.f)));
    eye.tag = Camera::mainTag;
    auto& camera = eye.add<Camera>();
    camera.fieldOfView = 40;
    camera.farClip = 400;
    return camera;
}

MeshFilter& addDecalCollider(Object& stage) {
    Object& object = stage.addChild("Decal collider");
    // Starts as an empty mesh. The returned filter goes on to the paintable texture, the body and,
    // through its object's MeshCollider, the decals, so that they work on one surface.
    auto& filter = object.add<MeshFilter>(std::make_shared<Mesh>());
    object.add<MeshCollider>();
    return filter;
}

// Pieces of the panels.

struct Picker {
    QuadPaletteColorPicker* palette;
    VerticalStripColorPicker* strip;
};

/// A colour square beside a hue strip, joined by a mediator.
Picker addPicker(const Box& parent, const std::string& name, float side = paletteSide) {
    const Box row = parent.row(Theme::gap).named(name);
    const auto square = row.picture().named("Palette").size(side, side);
    auto& palette = square.add<QuadPaletteColorPicker>();
    palette.palette = *square;
    // In order: bottom left, bottom right, top left, top right. The last is the hue's corner,
    // which startAt replaces; red is what it shows until something does.
    palette.corners = {Color::black, Color::black, Color::white, Color::red};
    // The marker's place within the square, from 0 to 1 on each axis. The body and rim pickers
    // have it replaced by startAt, while the decal and text pickers begin here.
    palette.nx = 0.8f;
    palette.ny = 0.8f;
    palette.pointer = square.image(markerSprite()).named("Marker").size(30, 30).rect();
    square->takesPointers = true;

    const auto band = row.picture().named("Hue").size(stripWidth, side);
    auto& strip = band.add<VerticalStripColorPicker>();
    strip.strip = *band;
    strip.defaultNormalizedY = 0;
    strip.pointer = band.image(markerSprite()).named("Marker").size(30, 30).rect();
    band->takesPointers = true;

    // Joins the two halves. The tabs hand their controllers the palette alone, so a change on the
    // strip has to reach the colour through this mediator.
    auto& mediator = row.add<ColorPickerMediator>();
    mediator.verticalStrip = strip;
    mediator.quadPalette = palette;
    return {&palette, &strip};
}

/// Puts the picker's marks where it shows that colour, so that the first touch moves on from the car's own colour. The
/// square blends from black at the bottom to white and the strip's hue at the top; a grey leaves the strip as it is.
void startAt(const Picker& picker, Color color) {
    // For (0.8, 0.4, 0.2) most is 0.8 and least 0.2, so ny = 0.8 and nx = 0.6 / 0.8 = 0.75.
    // Blending back, three quarters of the way from white to the hue (1, 0.33, 0) gives (1, 0.5,
    // 0.25), and 0.8 of that is the colour again.
    const float most = std::max({color.r, color.g, color.b});
    const float least = std::min({color.r, color.g, color.b});
    picker.palette->ny = clamp01(most);
    // Black has no saturation to work out, and the test keeps it from dividing by zero.
    picker.palette->nx = most > 0 ? clamp01((most - least) / most) : 0;
    if (most - least < 1e-3f)
        return;
    // Stretches the colour so that its least channel becomes 0 and its greatest 1, leaving the
    // pure hue to look for on the strip. The return above keeps a grey from dividing by almost
    // nothing.
    const Vec3 hue = (Vec3(color.r, color.g, color.b) - least) / (most - least);
    constexpr int steps = 256;
    float best = 0, nearest = infinity;
    // Tries 257 evenly spaced heights, both ends included, and keeps the one whose colour is
    // nearest by squared distance. The strict comparison means that the lowest of equal matches
    // wins.
    for (int step = 0; step <= steps; ++step) {
        const float y = static_cast<float>(step) / steps;
        const Color at = picker.strip->SampleCenterAtY(y);
        const Vec3 off = Vec3(at.r, at.g, at.b) - hue;
        if (dot(off, off) < nearest)
            std::tie(nearest, best) = std::pair(dot(off, off), y);
    }
    picker.strip->defaultNormalizedY = best;
    // The square's hue corner is set along with the strip's mark, so that the two agree from the
    // start. It takes the strip's own sample and not the exact hue, as a later touch on the strip
    // would.
    picker.palette->corners.at(3) = picker.strip->SampleCenterAtY(best);
}

/// The body's first colour as the shop starts with it: the saved one goes with a saved picture of the decals.
Color startingColour() {
    const SessionData& session = GameContext::Instance->SessionData;
    const Color factory = carRecord(session.CurCar)->paint.color;
    // A stored colour counts only if a decal picture is stored for the same car and slot. Even
    // then the stored data may hold no first colour, and the factory's takes its place.
    if (!Preferences::has(TextureSaver::decalKey(session.CurCar, session.CurCarSlot)))
        return factory;
    return GameContext::Instance->GetOrDefaultCarCustomizationData(session.CurCar, session.CurCarSlot)
        .colorPaint0.valueOr(factory);
}

/// The rims' colour as the shop starts with it, saved or the factory's.
Color startingRimColour() {
    // Unlike the body's colour, this one does not depend on a saved decal picture: a stored rim
    // colour is used whenever there is one.
    const SessionData& session = GameContext::Instance->SessionData;
    return GameContext::Instance->GetOrDefaultCarCustomizationData(session.CurCar, session.CurCarSlot)
        .colorRim.valueOr(carRecord(session.CurCar)->wheels.rimColor);
}

/// Previous, current and next, with arrows that step down and up.
template <class Piece>
std::array<Ref<Piece>, 3> addCarousel(const Box& parent, const std::string& name, Delegate<> down, Delegate<> up,
                                      const std::function<Ref<Piece>(const Box&, bool)>& piece) {
    // The piece function is called three times, from left to right, with true for the middle one.
    // The result keeps that order: 0 is previous, 1 current and 2 next.
    const Box row = parent.row(Theme::small).named(name);
    row.iconButton("chevron_left", 52).named(name + " back")->clicked.add(std::move(down));
    std::array<Ref<Piece>, 3> shown;
    for (int place = 0; place < 3; ++place)
        shown[place] = piece(row, place == 1);
    row.iconButton("chevron_right", 52).named(name + " on")->clicked.add(std::move(up));
    return shown;
}

Ref<Text> carouselWord(const Box& row, bool current) {
    // Names differ in length, so the size is fitted between 12 and the maximum and the text stays
    // on one line. Rich text is off so that a name is shown exactly as written.
    const TextStyle style{.typeface = current ? Typeface::Bold : Typeface::Medium,
                          .alignment = Anchor::Center,
                          .wraps = false,
                          .richText = false,
                          .bestFit = true,
                          .minSize = 12,
                          .maxSize = current ? 22.f : 17.f};
    // The shares are 1, 1.5 and 1, so the current name gets 1.5 / 3.5 of the spare width, about 43
    // per cent.
    return *row.text("", style, current ? Theme::text : Theme::mutedText).grow(current ? 1.5f : 1).height(44);
}

/// A tab's panel: over the whole side when its buttons sit at the bottom, else only as tall as what it holds.
Box tabPanel(const Box& side, const std::string& name, const Words& title, bool tall = true) {
    // Starts hidden. The caller must enter the panel in _paintPanelsHolders under its PaintType,
    // since that entry is how the PaintUiController gets hold of it.
    const Box panel =
        (tall ? side.panel(name).fill() : side.panel(name).inset(Anchor::Top, 0).width(sideWidth)).hidden();
    panel.heading(title);
    return panel;
}

void addTabButton(const Box& rail, Shop& shop, PaintType type, const Words& words, std::string_view icon,
                  const std::string& name) {
    const auto button = rail.button(words, icon).named(name);
    // The type is what ties the button to its panel: it must match the PaintType under which the
    // tab registers itself.
    button.add<CustomizationButton>()._paintType = type;
    if (type == PaintType::Plate)
        shop.manager->_licensePlateButton = *button;
    // Slot 0 is the working button; slot 1 takes the greyed "No wheels" one that buildPaintShop
    // places in the same rail.
    if (type == PaintType::Rims)
        shop.wheels->rimsButton[0] = button.object();
}

/// Commit, and the layer's resets.
void addStampButtons(const Box& panel, Shop& shop, bool resets) {
    const Box row = panel.row(Theme::small).named("Stamp buttons");
    const auto apply = row.primaryButton({"Paint/Apply", "Apply"}, "check").grow();
    // None is registered with the hint panel, so this button leads from the tab back to the hint.
    apply.add<CustomizationButton>()._paintType = PaintType::None;
    if (!resets)
        return;
    // Only the decals tab asks for the resets. originalBtn holds a single object, so a second
    // caller with resets would replace the first one's button.
    row.iconButton("layers_clear").named("Clear")->clicked.add(shop.decals, &DecalPaint::clickClear);
    const auto original = row.iconButton("settings_backup_restore").named("Original");
    original->clicked.add(shop.decals, &DecalPaint::clickOriginal);
    shop.body->originalBtn = original.object();
}

// The tabs.

void addBodyTab(const Box& side, Shop& shop) {
    const Box panel = tabPanel(side, "Body panel", {"Paint/BodyTitle", "Body paint"}, false);
    const auto tabs = panel.tabs().named("Colours");
    const auto first = tabs.tab({"Paint/MainColour", "Main"}, true);
    const auto second = tabs.tab({"Paint/PearlColour", "Pearl"});
    shop.body->toggleColor0 = *first;
    shop.body->toggleColor1 = *second;
    // A chip of each colour, clear of the words.
    shop.body->Color0 = *first.image(roundedSprite(9)).named("Swatch").size(18, 18).inset(Anchor::Left, 12);
    shop.body->Color1 = *second.image(roundedSprite(9)).named("Swatch").size(18, 18).inset(Anchor::Left, 12);
    // The signal carries the toggle's new state, so a switch between tabs reports one turning off
    // as well as one turning on. Acting only on true makes a switch pick one colour and not both.
    // The component's pointer is captured by value, because the Shop is gone by the time anyone
    // touches a tab.
    first->changed.add(shop.body, [body = shop.body](bool on) {
        if (on)
            body->clickFirstColor();
    });
    second->changed.add(shop.body, [body = shop.body](bool on) {
        if (on)
            body->clickSecondColor();
    });
    const Picker picker = addPicker(panel, "Body colour");
    // The marks are placed before the controller gets the palette, so it begins with the car's
    // colour and not the picker's defaults.
    startAt(picker, startingColour());
    shop.body->_colorPicker = *picker.palette;

    // Two to a row, each under its name, so that the tab fits a short screen.
    const Box upper = panel.row(Theme::gap), lower = panel.row(Theme::gap);
    // Makes a named slider in the given row. The starting value is set before the listener is
    // attached, so building the panel does not call changeProperties. The listener drops the value
    // it receives, as one call serves whichever of the four sliders moved.
    const auto slider = [&](const Box& row, const Words& words, float value) {
        const Box cell = row.column(2).grow();
        cell.note(words).height(22);
        const auto made = cell.slider(value).height(40);
        made->changed.add(shop.manager, [manager = shop.manager](float) { manager->changeProperties(); });
        return Ref<Slider>(*made);
    };
    shop.body->sliderMetallic = slider(upper, {"Paint/Metal", "Metal"}, 0);
    shop.body->sliderGlossines = slider(upper, {"Paint/Gloss", "Gloss"}, 0.9f);
    shop.body->sliderShinesIntensity = slider(lower, {"Paint/Shine", "Shine"}, 0);
    shop.body->sliderShinesVisible = slider(lower, {"Paint/ShineReach", "Shine reach"}, 0.5f);
    shop.panels->_paintPanelsHolders.push_back({PaintType::Body, {panel.object()}});
}

Box addDecalTiles(const Box& side, Shop& shop) {
    const Box panel = side.panel("Decal picker").fill().hidden();
    panel.heading({"Paint/ChooseDecal", "Choose a decal"});
    const auto grid = panel.scrollGrid({100, 100}, Theme::small).named("Decal tiles");
    // The tiles follow the order of decalPictures, so "Decal 3" is the picture at index 3.
    for (int index = 0; index < std::ssize(decalPictures()); ++index) {
        const std::shared_ptr<Sprite>& picture = decalPictures()[index];
        const Box tile = inside(grid->content->object()).box(picture->name).named(fmt::format("Decal {}", index));
        const auto plate = tile.image(roundedSprite(Theme::controlRadius), Theme::raised).named("Plate").fill();
        // The plate fills the tile and catches the presses; it is also the graphic that the button
        // tints.
        plate->takesPointers = true;
        // The tile's first child is its picture.
        tile.image(picture).named("Picture").fill(Insets(10))->transform().setAsFirstSibling();
        auto& button = tile.add<Button>();
        button.targetGraphic = *plate;
        auto& click = tile.add<selectDecalClick>();
        click.decalClick = true;
        button.clicked.add(&click, &selectDecalClick::clickN);
    }
    // Hands over the parent of the tiles and not a list of them. Their order and each tile's first
    // child therefore matter, and anything else added to the grid's content would be counted among
    // the decals.
    shop.decals->spritesHolder = grid->content->transform();
    const auto back = panel.button({"Paint/Back", "Back"}, "arrow_back");
    // Back carries the same pair of types as the "All decals" button, so one pair both opens and
    // closes this picker.
    auto& toggle = back.add<CustomizationButton>();
    toggle._paintType = PaintType::Decals;
    toggle._subPaintType = SubPaintType::SelectDecals;
    return panel;
}

void addDecalsTab(const Box& side, Shop& shop) {
    const Box panel = tabPanel(side, "Decals panel", {"Paint/DecalsTitle", "Decals"});
    panel.note({"Paint/DecalsHint", "Touch the car to place a decal."});
    shop.decals->spritesBar =
        addCarousel<SpriteImage>(panel, "Decal pictures", {shop.decals, &DecalPaint::clickNextSpriteBar},
                                 {shop.decals, &DecalPaint::clickPrevSpriteBar}, [](const Box& row, bool current) {
                                     // The current picture is larger and opaque; its neighbours
                                     // are smaller and faded to 55 per cent.
                                     const float size = current ? 96 : 64;
                                     const auto shown =
                                         row.image(nullptr, current ? Color::white : Color::white.withAlpha(0.55f));
                                     shown.size(size, size)->setKeepsAspect(true);
                                     return Ref<SpriteImage>(*shown);
                                 });
    const auto all = panel.button({"Paint/AllDecals", "All decals"}, "apps");
    auto& toggle = all.add<CustomizationButton>();
    toggle._paintType = PaintType::Decals;
    toggle._subPaintType = SubPaintType::SelectDecals;
    shop.decals->_decalColorPicker = *addPicker(panel, "Decal colour", smallPaletteSide).palette;
    panel.spacer();
    addStampButtons(panel, shop, true);

    const Box picker = addDecalTiles(side, shop);
    shop.panels->_paintPanelsHolders.push_back({PaintType::Decals, {panel.object()}});
    // This entry carries two lists: the picker itself, and the tab's own panel, which occupies the
    // same space.
    shop.panels->_subPaintPanelsHolders.push_back(
        {PaintType::Decals, SubPaintType::SelectDecals, {picker.object()}, {panel.object()}});
}

void addTextTab(const Box& side, Shop& shop, Object& canvas) {
    const Box panel = tabPanel(side, "Text panel", {"Paint/TextTitle", "Text"});
    const auto field = panel.input({"Paint/TextHint", "Your words"});
    field->characterLimit = 16;
    // Set without raising the field's change signal. The same words stand in the preview and in
    // the hidden stamp text, so that the three agree before the player types.
    field->setTextSilently("DENTWORKS");
    shop.text->inputFieldText = *field;
    const auto shown = panel.text("DENTWORKS", {Typeface::Display, 34, Anchor::Center, false}).named("Words");
    shown.height(48);
    shop.text->inputText = *shown;
    shop.text->fontsBar = addCarousel<Text>(panel, "Fonts", {shop.text, &TextManagement::clickNextFontBar},
                                            {shop.text, &TextManagement::clickPrevFontBar},
                                            [](const Box& row, bool) { return Ref<Text>(*row.label("Abc").grow()); });
    for (const Ref<Text>& sample : shop.text->fontsBar)
        sample->setAlignment(Anchor::Center);
    // Neighbours differ, so that the carousel shows three kinds of letter.
    shop.text->fonts = {Typeface::Display,    Typeface::DejaVuSerif, Typeface::RobotoCondensedBold,
                        Typeface::DejaVuMono, Typeface::Black,       Typeface::Light};
    shop.decals->_textColorPicker = *addPicker(panel, "Text colour", smallPaletteSide).palette;
    panel.spacer();
    addStampButtons(panel, shop, false);

    // What a text stamp's picture is drawn from.
    const auto words = inside(canvas).text("DENTWORKS", {Typeface::Display, 96}).named("Stamp words").hidden();
    shop.text->decalText = *words;
    shop.decals->stampText = *words;
    shop.panels->_paintPanelsHolders.push_back({PaintType::Text, {panel.object()}});
}

void addPlateTab(const Box& side, Shop& shop) {
    const Box panel = tabPanel(side, "Plate panel", {"Paint/PlateTitle", "Licence plate"}, false);
    // The drawn plate and the input field are separate: the plate shows the text, the field takes
    // it, up to 9 characters. Both go to TextManagement, and the plate starts empty.
    const auto plate = panel.image(roundedSprite(14), Color::hex(0xDCDFE2)).named("Plate").height(96);
    const auto shown = plate.text("", {Typeface::Display, 44, Anchor::Center, false}, Color::hex(0x15171A));
    shown.named("Plate preview").fill();
    shop.text->inputTextPlate = *shown;
    const auto field = panel.input({"Paint/PlateHint", "Plate text"});
    field->characterLimit = 9;
    shop.text->inputFieldPlate = *field;
    shop.manager->_graphicRaycasterLicensePlate = field->targetGraphic;
    shop.panels->_paintPanelsHolders.push_back({PaintType::Plate, {panel.object()}});
}

/// In the player's language as the shop opens, once the language tables have come.
std::string localized(const std::string& key, std::string_view fallback) {
    using qtx::LocalizationManager;
    // With no language loaded there is no table to ask, so the fallback is returned. The result is
    // a plain string: names made from it stay in the language of that moment until the scene is
    // built again.
    if (LocalizationManager::loaded_text_lang() == qtx::Languages::Language::None)
        return std::string(fallback);
    return LocalizationManager::GetString(key, fallback);
}

/// Short, so that three fit side by side.
std::string rimName(int index) {
    const RimStyle& style = rimStyles()[index];
    const auto named = [&](const char* key, const char* fallback) {
        // The pattern comes from a language table, so it cannot be checked at compile time. A
        // translation may use one {} for the spoke count; a malformed pattern or a second {} makes
        // fmt throw.
        return fmt::format(fmt::runtime(localized(key, fallback)), style.spokes);
    };
    // The first match wins: a wide hub makes a disc whatever its spokes do, then a fork counts
    // before a twist. A rim with 5 spokes, a small hub and neither fork nor twist is "Spoke 5",
    // and as the first in the list it reads "1. Spoke 5".
    const std::string shape = style.hubRadius > 0.15f ? localized("Paint/RimDisc", "Disc")
                              : style.forkAngle > 0   ? named("Paint/RimSplit", "Split {}")
                              : style.twist != 0      ? named("Paint/RimFan", "Fan {}")
                                                      : named("Paint/RimSpoke", "Spoke {}");
    // The number keeps two rims of the same shape and spoke count apart.
    return fmt::format("{}. {}", index + 1, shape);
}

std::string tyreName(const TyreStyle& tyre) {
    // The style's name is both part of the key and the fallback. Renaming a style therefore also
    // needs a new entry in the language tables, or the bare name is shown.
    return localized("Paint/Tyre" + std::string(tyre.name), tyre.name);
}

void addRimsTab(const Box& side, Shop& shop) {
    const Box panel = tabPanel(side, "Rims panel", {"Paint/WheelsTitle", "Wheels"}, false);
    panel.label({"Paint/Rims", "Rims"}, Theme::mutedText);
    shop.wheels->rimsBar = addCarousel<Text>(panel, "Rims", {shop.wheels, &WheelsCustomization::clickPrevRim},
                                             {shop.wheels, &WheelsCustomization::clickNextRim}, &carouselWord);
    panel.label({"Paint/Tyres", "Tyres"}, Theme::mutedText);
    shop.wheels->tiresBar = addCarousel<Text>(panel, "Tyres", {shop.wheels, &WheelsCustomization::clickPrevTire},
                                              {shop.wheels, &WheelsCustomization::clickNextTire}, &carouselWord);
    // The names are added in the order of rimStyles, and the tyres' in that of tyreStyles, so one
    // index serves both a style and its name.
    for (int rim = 0; rim < std::ssize(rimStyles()); ++rim)
        shop.wheels->rimName.push_back(rimName(rim));
    for (const TyreStyle& tyre : tyreStyles())
        shop.wheels->tireName.push_back(tyreName(tyre));
    panel.label({"Paint/RimColour", "Rim colour"}, Theme::mutedText);
    const Picker picker = addPicker(panel, "Rim colour");
    startAt(picker, startingRimColour());
    shop.wheels->_colorPicker = *picker.palette;
    shop.panels->_paintPanelsHolders.push_back({PaintType::Rims, {panel.object()}});
}

Box addHint(const Box& side) {
    // The one side panel that is not hidden at the start, so the shop opens on it.
    const Box panel = side.panel("Hint panel").inset(Anchor::Top, 0).width(sideWidth);
    panel.heading({"Paint/Title", "Paint shop"});
    panel.label({"Paint/Hint", "Choose what to change on the left. Drag the car to look round it."}, Theme::mutedText)
        ->setWraps(true);
    return panel;
}

// The knobs that move, turn and size a stamp.

rotateUI& addKnob(const Box& area, std::string_view icon, Vec2 at, Vec2 centreAt) {
    // Both positions count from the middle of the area. The centre mark is made first and so lies
    // under the knob where they meet.
    const auto centre =
        area.image(roundedSprite(5), Theme::line).named("Centre").size(10, 10).at(Anchor::Center, centreAt);
    const auto knob = area.image(roundedSprite(knobSize / 2), Theme::raised).named("Knob").size(knobSize, knobSize);
    knob.at(Anchor::Center, at);
    knob->takesPointers = true;
    knob.icon(icon, 30).at(Anchor::Center);
    auto& dial = knob.add<rotateUI>();
    dial.center = centre.rect();
    // Records the resting place as well, so that the dial knows where its knob belongs once it has
    // been dragged away. It must equal the position given to the knob above.
    dial.originalPosition = at;
    return dial;
}

rotateUI& addSizer(const Box& area, std::string_view icon, Vec2 at, float size, float reach, float least, float most,
                   rotateUI& mover) {
    // A band from the centre to the knob shows how far it is pulled; it lies under the knob.
    Polyline& band = area.box("Band").at(Anchor::Center).add<Polyline>();
    band.setColor(Theme::line);
    band.setThickness(3);
    rotateUI& sizer = addKnob(area, icon, at, {0, 0});
    auto& poses = area.add<uiLinePoses>();
    poses.rend = band;
    // The band runs from the centre mark to the knob, so both must exist by now.
    poses.tr1 = sizer.center->transform();
    poses.tr2 = sizer.transform();
    sizer.sizer = true;
    // The two begin equal, at a value between least and most: the even sizer starts at 0.3 within
    // 0.05 to 1.2, the two stretch sizers at 1 within 0.2 to 3.
    sizer.size = sizer.sizeVal = size;
    sizer.sizeAddMax = reach;
    sizer.minVal = least;
    sizer.maxVal = most;
    sizer.lowerValue = 2;
    sizer.moverDecal = mover;
    return sizer;
}

/// A square for a knob, with its name beneath.
Box knobZone(const Box& knobs, const std::string& name, const Words& words, float width = knobArea) {
    // Returns the inner square, where the knob goes, and not the zone. Callers that show or hide a
    // knob take the square's parent, so that the name beneath goes with it.
    const Box zone = knobs.column(0).named(name + " zone");
    const Box area = zone.box(name).size(width, knobArea);
    zone.note(words).align(Anchor::Center).height(20);
    return area;
}

void addStampTools(const Box& safe, Shop& shop) {
    // Sits in the corner outside the tab panels, so that one set of tools serves decals and text
    // alike. It starts hidden and is handed to DecalPaint below as decalChangeOthObj.
    const Box tools = safe.panel("Stamp tools").inset(Anchor::BottomLeft).hidden();
    tools.padding(Theme::gap);
    const Box flips = tools.row(Theme::small).named("Stamp flips");
    DecalPaint& decals = *shop.decals;
    flips.iconButton("flip", 52).named("Flip across")->clicked.add(&decals, &DecalPaint::clickFlipXDecal);
    const auto upright = flips.iconButton("flip", 52).named("Flip up");
    upright->clicked.add(&decals, &DecalPaint::clickFlipYDecal);
    // The same icon as the flip across, given a quarter turn to show the other direction.
    upright.part("Icon")->transform().setLocalEuler({0, 0, 90});
    flips.iconButton("aspect_ratio", 52).named("Stretch")->clicked.add(&decals, &DecalPaint::clickChangeXYDecal);
    flips.iconButton("crop_square", 52).named("Even")->clicked.add(&decals, &DecalPaint::clickAsignXYDecal);

    const Box knobs = tools.row(Theme::small).named("Knobs");
    const Box move = knobZone(knobs, "Move", {"Paint/Move", "Move"});
    rotateUI& mover = addKnob(move, "open_with", {0, 0}, {0, -38});
    const Box turn = knobZone(knobs, "Turn", {"Paint/Turn", "Turn"});
    // A full ring in a quiet colour lies underneath, so the whole circle can still be seen where
    // the lit one has emptied.
    turn.image(ringSprite(0.08f), Theme::line).named("Ring").size(knobArea - 4, knobArea - 4).at(Anchor::Center);
    // The part of the ring still lit empties as the stamp turns anticlockwise.
    const auto turned = turn.image(ringSprite(0.08f), Theme::accent).named("Turned");
    turned.size(knobArea - 4, knobArea - 4).at(Anchor::Center);
    turned->setFillMethod(FillMethod::Radial);
    // The knob starts straight above its centre, 22 away, which gives the dial an arm to turn.
    rotateUI& rotator = addKnob(turn, "rotate_right", {0, 22}, {0, 0});
    rotator.checkRot = true;
    auto& filler = turn.add<timeFiller>();
    filler.rotator = rotator;
    filler.img = turned;
    rotator.moverDecal = mover;

    // A plain box and not a row, so that the two zones inside can share one place: even sizing,
    // and width with height.
    const Box sizes = knobs.box("Sizes").size(knobArea * 1.3f, knobArea + 20);
    const Box even = knobZone(sizes, "Size", {"Paint/Size", "Size"}, knobArea * 1.3f);
    // The parent is the zone that knobZone made around the square. Stretching it over the box lays
    // both zones on the same spot, so only one should be active at a time.
    even.object().transform().parent()->object().require<RectTransform>().stretch();
    rotateUI& sizer = addSizer(even, "open_in_full", {30, 0}, 0.3f, 0.25f, 0.05f, 1.2f, mover);
    const Box stretch = knobZone(sizes, "Stretch sizes", {"Paint/Stretch", "Width and height"}, knobArea * 1.3f);
    stretch.object().transform().parent()->object().require<RectTransform>().stretch();
    // Both stretch sizers share one area and one centre, so their knobs start on different sides
    // of it to stay within reach.
    rotateUI& sizerX = addSizer(stretch, "swap_horiz", {32, -16}, 1, 0.8f, 0.2f, 3, mover);
    rotateUI& sizerY = addSizer(stretch, "swap_vert", {-22, 28}, 1, 0.8f, 0.2f, 3, mover);
    sizerX.sizerX = true;
    sizerY.sizerY = true;

    decals.decalMover = mover;
    decals.decalRotator = rotator;
    decals.decalSizer = sizer;
    decals.decalSizerX = sizerX;
    decals.decalSizerY = sizerY;
    // The parents are handed over and not the squares, so that a knob's name is hidden along with
    // it.
    decals.decalMoverObj = move.object().transform().parent()->object();
    decals.decalRotatorObj = turn.object().transform().parent()->object();
    decals.decalChangeOthObj = {tools.object()};
    decals.defMoversGroup = even.object().transform().parent()->object();
    decals.xyMoversGroup = stretch.object().transform().parent()->object();
    // Even sizing is the one shown first. Without this the two zones would be drawn over each
    // other.
    decals.xyMoversGroup->setActive(false);
}

Box addSaveOverlay(Object& canvas) {
    // Fills the whole canvas. buildPaintShop adds it last, so that it lies over the panels and the
    // tools when it is shown.
    const Box cover = inside(canvas).box("Saving").fill().hidden();
    cover.backdrop();
    const Box card = cover.panel("Saving card").at(Anchor::Center).width(360);
    card.progressRing(0.3f, 72).named("Spinner");
    card.heading({"Paint/Saving", "Saving..."})->setAlignment(Anchor::Center);
    return cover;
}

// The controllers, ahead of the pickers that they listen to.

Shop addControllers(Object& root) {
    Shop shop;
    // Each controller gets an object of its own under the root, which owns it. The Shop must be
    // filled here before any tab is built, since the tabs write through these pointers without
    // checking them.
    shop.manager = &root.addChild("Paint manager").add<paintManager>();
    shop.body = &root.addChild("Body customization").add<BodyCustomization>();
    shop.wheels = &root.addChild("Wheels customization").add<WheelsCustomization>();
    shop.text = &root.addChild("Text management").add<TextManagement>();
    shop.decals = &root.addChild("Decal paint").add<DecalPaint>();
    shop.panels = &root.addChild("Paint panels").add<PaintUiController>();
    shop.manager->_bodyCustomization = *shop.body;
    shop.manager->_wheelsCustomization = *shop.wheels;
    shop.manager->_textManagment = *shop.text;
    shop.manager->_decalPaint = *shop.decals;
    return shop;
}

/// The decal layer and the materials round it.
void addLayer(Object& root, Shop& shop, MeshFilter& collider) {
    // One blank texture serves three purposes below: the layer's starting picture, and the clear
    // texture of both the body and the decals. CarsData must be loaded by now.
    const std::shared_ptr<Texture> blank = GameContext::Instance->CarsData->clearTexture;
    auto layer = std::make_shared<Texture>(BodyCustomization::decalSize, BodyCustomization::decalSize);
    layer->name = "Decal layer";
    // Without mipmaps there are no smaller copies to bring up to date when the layer's contents
    // change.
    layer->mipmaps = false;
    auto start = std::make_shared<Material>("unlit");
    start->setMainTexture(blank);
    auto paint = Material::create("car_paint");
    // The paint samples the very texture that PaintableTexture is given below, so what is stamped
    // there shows on the car without being copied.
    paint->setTexture("_Decal", layer);
    // The stamps shine here as they will on the road.
    const CarData& car = GameContext::Instance->CarsData->GetCarData(GameContext::Instance->SessionData.CurCar);
    paint->setFloat("_DecalTransparency", car.metalDecal).setFloat("_DecalReflection", car.smoothnessDecal);

    auto& paintable = root.addChild("Decal layer").add<PaintableTexture>();
    paintable.texture = layer;
    paintable.startMaterial = start;
    paintable.surface = collider;

    BodyCustomization& body = *shop.body;
    body.drawMat = paint;
    body.renderTexMat = start;
    body.renderText = layer;
    // 512 by 288 is 16:9, the same shape as the screen that eyeOffset was set for.
    body.renderTextPreview = std::make_shared<RenderTexture>(previewSize.x, previewSize.y, 4);
    body.clearTexture = blank;
    body.decalCollider = collider;

    DecalPaint& decals = *shop.decals;
    decals.paintableTexture = paintable;
    decals.renderMat = start;
    decals.clearTexture = blank;
    // The collider sits on the same object as the filter, so the decals reach the same surface as
    // the body.
    decals.combineCollider = collider.object().require<MeshCollider>();
}

void buildPaintShop() {
    Object& root = Object::create("Paint shop");
    // The order matters from here on: controllers first, then the stage and its collider, which
    // addLayer needs, and the tabs after that.
    Shop shop = addControllers(root);
    Object& stage = addStage();
    Object& spawn = stage.addChild("Spawn point");
    shop.manager->spawnPoint = spawn.transform();
    Object& target = stage.addChild("Camera target");
    Camera& camera = addCamera(stage, target.transform());
    MeshFilter& collider = addDecalCollider(stage);
    addLayer(root, shop, collider);
    shop.decals->cam = camera;
    // The camera hangs from the orbit's object, so the search goes up through its parents. The
    // look pad below needs the result.
    shop.decals->orbitCam = camera.object().getInParents<OrbitCamera>();
    shop.decals->targetCam = target.transform();

    Object& canvas = root.addChild("Paint canvas");
    const Box safe = screen(canvas);
    const auto pad = inside(canvas).image({}, Color::clear).named("Look pad").fill();
    // The pad covers the whole canvas but lies beneath the rest, so it receives the drags that no
    // panel or button has taken. Placed higher it would block the buttons.
    pad->transform().setAsFirstSibling();
    // A fully clear image draws nothing, but with this set it still catches touches.
    pad->takesPointers = true;
    auto& look = pad.add<lookpadCanvas>();
    look.eventTrigger = pad.add<EventTrigger>();
    look.sensitivity = 0.0015f;
    look.m_CameraOrbit = *shop.decals->orbitCam;
    shop.decals->lookpad = look;

    const Box page = safe.column(Theme::gap).named("Page").fill(Theme::margin);
    const Box top = page.row().named("Top bar");
    top.title({"Paint/Title", "Paint shop"}).grow();
    const Box zoom = top.row(Theme::small).named("Zoom");
    zoom.icon("zoom_in", Theme::iconSize, Theme::mutedText);
    shop.decals->zoomSlider = *zoom.slider(0.4f).width(200);
    // Undo serves both kinds of stamp, whichever tab is open.
    const auto undo = top.iconButton("undo").named("Undo").hidden();
    undo->clicked.add(shop.decals, &DecalPaint::clickUndo);
    shop.decals->undoBtn = undo.object();
    const auto save = top.primaryButton({"Paint/Save", "Save"}, "save").width(sideWidth);
    // Save gets two listeners, the manager's save and then, below, the preview's.
    save->clicked.add(shop.manager, &paintManager::clickSave);
    auto& hooks = root.add<eventsController>();
    save->clicked.add(&hooks, &eventsController::processSavePreview);

    const Box body = page.row(Theme::gap).named("Body").grow();
    const Box rail = body.column(Theme::small).named("Tabs").width(railWidth).tall().align(Anchor::Top);
    addTabButton(rail, shop, PaintType::Body, {"Paint/BodyTab", "Colour"}, "palette", "Colour tab");
    addTabButton(rail, shop, PaintType::Decals, {"Paint/DecalsTab", "Decals"}, "auto_awesome", "Decals tab");
    addTabButton(rail, shop, PaintType::Text, {"Paint/TextTab", "Text"}, "title", "Text tab");
    addTabButton(rail, shop, PaintType::Plate, {"Paint/PlateTab", "Plate"}, "badge", "Plate tab");
    addTabButton(rail, shop, PaintType::Rims, {"Paint/RimsTab", "Wheels"}, "tire_repair", "Wheels tab");
    const auto noRims = rail.button({"Paint/NoRims", "No wheels"}, "block").named("No wheels").hidden();
    noRims->setInteractable(false);
    shop.wheels->rimsButton[1] = noRims.object();

    // Takes up the middle of the row, which pushes the side panel to the right edge and leaves the
    // car in view.
    body.spacer();
    const Box side = body.box("Side").width(sideWidth).tall();
    const Box hint = addHint(side);
    addBodyTab(side, shop);
    addDecalsTab(side, shop);
    addTextTab(side, shop, canvas);
    addPlateTab(side, shop);
    addRimsTab(side, shop);
    // The hint stands for both None and Main, so it appears when no tab is chosen as well as on
    // the main page.
    shop.panels->_paintPanelsHolders.push_back({PaintType::None, {hint.object()}});
    shop.panels->_paintPanelsHolders.push_back({PaintType::Main, {hint.object()}});

    addStampTools(safe, shop);
    shop.manager->loadUI = addSaveOverlay(canvas).object();
}

/// The stamps: a picture, or words drawn into one.
void buildStamp(Object& root, bool words) {
    // Both stamps share the decal and the hit that points to it. The one for words also gets a
    // StampText and its own radius, while the picture keeps StampDecal's default.
    auto& decal = root.add<StampDecal>();
    auto& hit = root.add<StampHit>();
    hit.decal = decal;
    if (words) {
        decal.radius = 0.45f;
        root.add<StampText>();
    }
}

} // namespace

void registerPaintShop() {
    // Only hands over the builder. buildPaintShop reads the session when it runs, so the car and
    // slot need to be set before the scene is loaded and not before this call.
    Scene::define(paintManager::sceneName, &buildPaintShop);
    Resources::addPrefab(DecalPaint::decalStampPath, [](Object& root) { buildStamp(root, false); });
    Resources::addPrefab(DecalPaint::textStampPath, [](Object& root) { buildStamp(root, true); });
}

} // namespace content
