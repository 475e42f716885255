/*
 * Registers the loading screen's prefab and builds it on demand: a glowing cover, a faint map
 * photo, a strip of hazard tape, and a column with a turning wheel, the title and a loading text.
 * The cover, tape and wheel are drawn in code as images, so they need no picture files. The cover
 * hangs on the root and the column in the box that screen returns, which is why their order has to
 * be put right by hand.
 */
#include "content/screens/loading_screen.hpp"

#include "content/maps/maps.hpp"
#include "content/screens/menus/menu_pictures.hpp"
#include "content/screens/widgets.hpp"
#include "content/textures/painter.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/resources.hpp"
#include "framework/localization/ui/localized_texts.hpp"
#include "framework/services/service_container.hpp"
#include "game/menus/loading_screen.hpp"
#include "game/menus/ui_components.hpp"

namespace content {
namespace {

using namespace engine;

/// Over every screen of the game, and under the fade and the warnings.
constexpr int sortOrder = qtx::ServiceContainer::canvasSortingOrder - 1;
constexpr Color edgeColor = Color::hex(0x0B0E15);
constexpr Color glowColor = Color::hex(0x222B3D);
constexpr float secondsPerTurn = 1.1f;

// Takes whole turns, not radians: 0 gives {0, radius} and 0.25 gives {radius, 0}.
Vec2 onCircle(float turns, float radius) {
    return radius * Vec2(std::sin(turns * 2 * pi), std::cos(turns * 2 * pi));
}

Image glowImage() {
    return shadedImage(96, 54, [](Vec2 uv) {
        // Distance is measured in shares of the image, so the glow is an oval as wide in
        // proportion as the picture. The two farthest corners are about 0.75 away, where the
        // colour has just become edgeColor.
        return lerp(glowColor, edgeColor, glm::smoothstep(0.f, 0.75f, distance(uv, Vec2(0.5f, 0.56f))));
    });
}

Image wheelImage() {
    constexpr int treadBlocks = 24;
    constexpr int spokes = 5;
    constexpr Color rubber = Color::hex(0x4A566E);
    constexpr Vec2 hub(128);

    // Clear, but still rubber-coloured, so that the soft edge of the tyre does not blend towards
    // another colour.
    Painter wheel(256, 256, rubber.withAlpha(0));
    wheel.disc(hub, 116, rubber);
    // Blocks reach to 117 + 13 / 2 = 123.5, inside the image's half width of 128.
    for (float block = 0; block < treadBlocks; ++block)
        wheel.line(
            {hub + onCircle((block - 0.16f) / treadBlocks, 117), hub + onCircle((block + 0.16f) / treadBlocks, 117)},
            13, rubber);
    wheel.ring(hub, 101, 2.5f, glowColor).disc(hub, 86, edgeColor).ring(hub, 80, 9, Theme::accent);
    // A float counter, as spoke / spokes would be 0 for each spoke in whole numbers. Every spoke
    // is a V: two lines leave one point near the hub and end 0.13 * 72, about 9 degrees, to either
    // side.
    for (float spoke = 0; spoke < spokes; ++spoke)
        for (const float side : {-0.13f, 0.13f})
            wheel.line({hub + onCircle(spoke / spokes, 18), hub + onCircle((spoke + side) / spokes, 78)}, 9,
                       Theme::accent);
    // Painted last to cover the spokes' inner ends, which start at radius 18 under this disc of
    // 24.
    return wheel.disc(hub, 24, Theme::accent).disc(hub, 10, edgeColor).image;
}

/// Hazard tape long enough for the widest screen. It runs along the top, because the bottom is the banner's.
void addTape(const Box& cover) {
    constexpr Vec2 size(2560, 14);
    constexpr float period = 40;
    const Image stripes = shadedImage(size.x, size.y, [size](Vec2 uv) {
        // Runs from 0 in the middle of a stripe to 20 between stripes. The next line's alpha is a
        // half at 10 and full or clear within one unit of it, so stripes and gaps are equally wide
        // with a soft edge.
        const float fromMiddle = std::abs(repeat(uv.x * size.x - uv.y * size.y, period) - period / 2);
        return Theme::accent.withAlpha(clamp01(0.5f + (period / 4 - fromMiddle) * 0.7f));
    });
    cover.image(Sprite::from(stripes)).named("Tape").size(size.x, size.y).at(Anchor::Top);
}

/// One of the maps that have been driven, faintly, behind the wheel.
void addMapBehind(const Box& cover) {
    constexpr float shown = 0.18f;
    const auto picture = cover.image(nullptr, Color::white.withAlpha(shown)).named("Map").fill();
    picture.add<AspectFitter>(AspectFitter::Mode::CoverParent, 16 / 9.f);
    auto& random = picture.add<game::RandomImage>();
    random.img = picture;
    for (const FreeroamMap& map : freeroamMaps())
        if (auto photo = mapPhoto(map.sceneName))
            random.loadImages.push_back(std::move(photo));
    // An image without a sprite would lie over the cover as a plain pale sheet.
    if (random.loadImages.empty())
        picture.hidden();
}

void addWheel(const Box& column) {
    Transform& wheel = column.image(Sprite::from(wheelImage())).named("Wheel").size(148, 148).object().transform();
    Animator& spin = wheel.object().add<Animator>();
    spin.states = {{.name = "Spin",
                    .length = secondsPerTurn,
                    .pose =
                        [&wheel](float turns) {
                            // Negative, so clockwise. A pass ends at -360 degrees, which looks the
                            // same as 0, so the loop shows no jump.
                            wheel.setLocalEuler({0, 0, -360 * turns});
                        },
                    .loops = true}};
    spin.defaultState = "Spin";
    // Keeps the wheel turning while the game's time is stopped or slowed.
    spin.unscaledTime = true;
}

void buildLoadingScreen(Object& root) {
    const Box safe = screen(root, sortOrder);
    const auto cover = inside(root).image(Sprite::from(glowImage())).named("Cover").fill();
    // Stops touches from reaching the screens underneath.
    cover->takesPointers = true;
    // Made after the safe box, the cover would otherwise be drawn over the column.
    cover.object().transform().setAsFirstSibling();
    addMapBehind(cover);
    addTape(cover);

    const Box column = safe.column(Theme::gap).at(Anchor::Center, {0, Theme::margin}).width(640);
    addWheel(column);
    column.text("DENT<color=#" + Theme::accent.toHex() + ">WORKS</color>", {Typeface::Display, 68, Anchor::Center});
    // It is on show before the first language table has arrived.
    column.label("Loading…", Theme::mutedText).align(Anchor::Center).add<qtx::LocalizedTextMeshPro>("Dialogs/Loading");
}

} // namespace

void registerLoadingScreen() {
    Resources::addPrefab(game::LoadingScreen::prefabPath, &buildLoadingScreen);
}

} // namespace content
