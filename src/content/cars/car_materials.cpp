/*
 * Turns a car's record into the materials it is drawn with, and paints their textures in code. The
 * constructor fills a table indexed by Surface: paint, glass, rim and caliper are made anew for
 * the car, while the rest come through madeOnce. `of` then picks from that table for one part.
 * Tyre and brake disc materials stand outside the table and are asked for separately. Image
 * coordinates run upwards from the bottom left.
 */
#include "content/cars/car_materials.hpp"

#include "content/cars/made_once.hpp"
#include "content/cars/wheels.hpp"
#include "content/textures/noise.hpp"
#include "content/textures/painter.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace content {

using namespace engine;

namespace {

MaterialPtr named(std::string name, MaterialPtr material) {
    material->name = std::move(name);
    return material;
}

std::shared_ptr<Texture> textureOf(Image image) {
    return std::make_shared<Texture>(std::move(image));
}

MaterialPtr paintMaterial(const PaintJob& job) {
    MaterialPtr paint = Material::create("car_paint", job.color);
    paint->setColor("_PearlescentColor", job.pearl)
        .setFloat("_ShininessIntensity", job.pearl == Color::black ? 0 : 0.5f);
    paint->setFloat("_Metal", job.metal).setFloat("_Glossiness", job.smoothness);
    return named("paint", paint);
}

MaterialPtr glassMaterial(std::string name, float tint) {
    MaterialPtr glass = Material::create("glass", Color::hex(0x0A1014));
    glass->setFloat("_Transprnt", tint).setFloat("_RefIntensity", 0.55f);
    return named(std::move(name), glass);
}

/// 1 on the bars of a honeycomb, falling to 0 in its holes.
float honeycomb(Vec2 uv) {
    // A tile holds the middles of two sets of hexagons, half a tile apart. For either set this
    // measures the distance from the nearest middle towards a side: 0 in the middle, 0.5 on the
    // edge. At uv (0, 0.5) the sets give 0.5 and 0.75, and the smaller, 0.5, puts the point on a
    // bar. The fract makes the pattern meet itself at the tile's borders.
    const Vec2 cell(1, std::sqrt(3.f));
    const auto fromMiddle = [&](Vec2 shifted) {
        const Vec2 offset = abs(fract(shifted) - 0.5f) * cell;
        return std::max(offset.x, dot(offset, cell / 2.f));
    };
    return inverseLerp(0.34f, 0.44f, std::min(fromMiddle(uv), fromMiddle(uv + 0.5f)));
}

MaterialPtr grilleMaterial() {
    constexpr Vec2 tilesPerMetre{19, 27};
    MaterialPtr grille = Material::lit(Color::white, 0.55f);
    grille->setMainTexture(textureOf(
        shadedImage(64, 64, [](Vec2 uv) { return lerp(Color::hex(0x020202), Color::hex(0x282C34), honeycomb(uv)); })));
    grille->setTexture("_OcclusionMap", textureOf(shadedImage(64, 64, [](Vec2 uv) {
                           return lerp(Color::black, Color::white, honeycomb(uv));
                       })));
    grille->setTextureScale("_MainTex", tilesPerMetre);
    return named("grille", grille);
}

void paintDial(Painter& painter, Vec2 center, float reading, Color accent) {
    constexpr float radius = 74;
    // Maps a share of the scale to a point: 0 lies at 225 degrees, lower left, 0.5 straight up and
    // 1 at -45, lower right. A reading of 0.12 stands at 225 - 32.4 = 192.6 degrees.
    const auto at = [&](float share, float distance) {
        const float angle = lerp(225, -45, share) * degToRad;
        return center + distance * Vec2(std::cos(angle), std::sin(angle));
    };
    painter.disc(center, radius + 8, Color::hex(0x0E1620)).ring(center, radius + 8, 2.5f, accent);
    // Ticks stand 270 / 24 = 11.25 degrees apart. Those that divide by 3 are long and thick, and
    // the last four are red.
    for (int tick = 0; tick <= 24; ++tick)
        painter.line({at(tick / 24.f, radius - (tick % 3 ? 6 : 14)), at(tick / 24.f, radius)}, tick % 3 ? 1.5f : 3,
                     tick > 20 ? Color::hex(0xFF4030) : Color::hex(0xDDE6F0));
    painter.line({center, at(reading, radius - 10)}, 4, Color::hex(0xFF7A1A)).disc(center, 13, Color::hex(0x27313D));
}

/// The dials above, and a road map below.
Image instrumentsImage() {
    const Color accent = Color::hex(0x3FA9F5);
    Painter painter(512, 384, Color::hex(0x05080C));
    painter.rectangle({{0, 0}, {512, 190}}, Color::hex(0x16202B));
    painter.polygon({{330, 0}, {512, 0}, {512, 90}, {420, 70}}, Color::hex(0x12395A));
    for (int street = 0; street < 7; ++street) {
        painter.line({{60.f + 70 * street, 0}, {100.f + 62 * street, 186}}, 3, Color::hex(0x33445A));
        painter.line({{60, 10.f + 26 * street}, {512, 26.f + 24 * street}}, 2, Color::hex(0x2A394B));
    }
    painter.line({{276, 30}, {284, 96}, {408, 100}, {412, 170}}, 7, accent)
        .polygon({{262, 22}, {276, 54}, {290, 22}, {276, 30}}, Color::white);
    // Covers the left ends of the streets, which start at 60, so it has to follow them.
    painter.rectangle({{0, 0}, {64, 190}}, Color::hex(0x0A0F15));
    for (int button = 0; button < 4; ++button)
        painter.rectangle(Rect::fromSize({18, 16.f + 43 * button}, {28, 28}),
                          button == 3 ? accent : Color::hex(0x55657A), 7);

    paintDial(painter, {104, 286}, 0.12f, accent);
    paintDial(painter, {408, 286}, 0.2f, accent);
    painter.line({{222, 240}, {246, 330}}, 3, accent).line({{290, 240}, {266, 330}}, 3, accent);
    return painter.rectangle({{243, 248}, {269, 282}}, Color::hex(0xDDE6F0), 7).image;
}

MaterialPtr instrumentsMaterial() {
    MaterialPtr screen = Material::create("unlit");
    screen->setMainTexture(textureOf(instrumentsImage()));
    return named("instruments", screen);
}

MaterialPtr plateMaterial() {
    Painter painter(256, 56, Color::hex(0xDCDFE2));
    painter.rectangle({{0, 0}, {22, 56}}, Color::hex(0xE07B1A)).ring({11, 36}, 6, 2, Color::white);
    MaterialPtr plate = Material::lit(Color::white, 0.5f);
    plate->setMainTexture(textureOf(painter.image));
    return named("plate", plate);
}

MaterialPtr lightMaterial() {
    MaterialPtr light = Material::create("lamp", Color::hex(0xC8D0DA));
    light->setColor("_EmissionColor", {1.15f, 1.2f, 1.3f});
    return named("light", light);
}

/// 1 on the rubber's face and 0 in its grooves, over one tread block of the tyre's UVs.
float treadRelief(const TyreStyle& style, Vec2 uv) {
    // Distance from the tyre's middle line, 0.5 at the edges. Past 0.26 is the sidewall, smooth
    // but for two fine rings at 0.3 and 0.45 that sink to 0.65.
    const float across = std::abs(uv.y - 0.5f);
    if (across > 0.26f)
        return 1 - 0.35f * inverseLerp(0.012f, 0.004f, std::min(std::abs(across - 0.3f), std::abs(across - 0.45f)));
    // Gives 0 near a whole phase and 1 from `width` outwards. Whole steps of phase look alike, so
    // a groove runs on unbroken into the next tile.
    const auto groove = [](float phase, float width) {
        return inverseLerp(0.6f * width, width, std::abs(phase - std::round(phase)));
    };
    // Grooves lie where this is whole. With 3 of them it runs from 0 at uv.y 0.32 to 4 at 0.68, so
    // they fall at 0.41, 0.5 and 0.59; the 0.16 limit below keeps out the whole numbers at both
    // ends.
    const float lane = (uv.y - 0.5f) / 0.36f * (style.grooves + 1) + (style.grooves + 1) / 2.f;
    const float rings = style.grooves > 0 && across < 0.16f ? groove(lane, 0.13f) : 1;
    // Using the distance from the middle makes the cuts slant alike on both sides, as a V: at 0.1
    // the cut lies at uv.x 0.5, at 0.2 at uv.x 0. They leave out the middle 0.04 and widen past
    // 0.13.
    const float sipes = style.blocks > 0 && across > 0.04f && across < 0.222f
                            ? groove(uv.x + 5 * across, across > 0.13f ? 0.1f : 0.06f)
                            : 1;
    return std::min(rings, sipes);
}

MaterialPtr makeTyreMaterial(const TyreStyle& style) {
    // Colours and normal map share one relief, so the dark grooves and the dents coincide.
    const auto relief = [&](Vec2 uv) { return treadRelief(style, uv); };
    const Image colors = shadedImage(32, 256, [&](Vec2 uv) {
        if (style.whiteWall && uv.y > 0.85f && uv.y < 0.96f)
            return Color::hex(0xE6E3DA);
        return lerp(Color::hex(0x08080A), Color::hex(std::abs(uv.y - 0.5f) < 0.22f ? 0x242528 : 0x1B1C1F), relief(uv));
    });
    // The texture shows one block and is repeated for each block round the tyre. A style with 0
    // blocks gets 1, as a tiling of 0 would stretch a single column over the whole tyre.
    const Vec2 tiling(std::max(style.blocks, 1), 1);
    MaterialPtr rubber = Material::lit(Color::white, 0.3f);
    rubber->setMainTexture(textureOf(colors)).setTextureScale("_MainTex", tiling);
    rubber->setTexture("_BumpMap", textureOf(normalMap(32, 256, 2.5f, relief))).setTextureScale("_BumpMap", tiling);
    return named("rubber", rubber);
}

MaterialPtr makeBrakeDiscMaterial() {
    Painter painter(shadedImage(128, 128, [](Vec2 uv) {
        return lerp(Color::hex(0x76787C), Color::hex(0x96989C),
                    whiteNoise({roundToInt(90 * distance(uv, Vec2(0.5f))), 0}));
    }));
    for (int hole = 0; hole < 36; ++hole) {
        const float angle = 2 * pi * hole / 36;
        // Holes stand 10 degrees apart and step through radii 41, 49 and 57, which makes slanting
        // rows of three. The outermost reach 58.6 of the 64 to the image's edge.
        painter.disc(64.f + (41.f + 8 * (hole % 3)) * Vec2(std::cos(angle), std::sin(angle)), 1.6f,
                     Color::hex(0x141414));
    }
    MaterialPtr steel = Material::lit(Color::white, 0.5f, 0.9f);
    steel->setMainTexture(textureOf(painter.image));
    return named("brakeDisc", steel);
}

} // namespace

CarMaterials::CarMaterials(const CarModel& model)
    : rim(named("rim", Material::lit(model.record->wheels.rimColor, 0.62f, 0.55f))),
      caliper(named("caliper", Material::lit(model.record->wheels.caliperColor, 0.7f))) {
    using enum Surface;
    // Traffic has no cabin to speak of, and hides that behind darker glass.
    const bool full = model.detail == CarDetail::Full;
    // A Surface without a line here keeps a null pointer, which `of` would hand on, so a new one
    // in the enum needs its material set here.
    CarMaterials& self = *this;
    self[Paint] = paintMaterial(model.record->paint);
    self[SideGlass] = glassMaterial("sideGlass", full ? 0.8f : 0.96f);
    self[Windscreen] = glassMaterial("windscreen", full ? 0.66f : 0.94f);
    self[BrakeLight] = brakeLightMaterial();
    self[Matte] = madeOnce([] { return named("matteTrim", Material::lit(Color::white, 0.25f)); });
    self[Gloss] = madeOnce([] { return named("glossTrim", Material::lit(Color::white, 0.9f)); });
    self[Metal] = madeOnce([] { return named("metalTrim", Material::lit(Color::white, 0.8f, 1)); });
    self[Grille] = madeOnce([] { return grilleMaterial(); });
    self[Light] = madeOnce([] { return lightMaterial(); });
    self[Instruments] = madeOnce([] { return instrumentsMaterial(); });
    self[Plate] = madeOnce([] { return plateMaterial(); });
}

// Follows the order of part.surfaces, which is that of the sub-meshes, so material and sub-mesh
// match by index. The pointers lead to the table's own materials, not to copies.
std::vector<MaterialPtr> CarMaterials::of(const CarPart& part) const {
    std::vector<MaterialPtr> materials;
    for (const Surface surface : part.surfaces)
        materials.push_back((*this)[surface]);
    return materials;
}

MaterialPtr brakeLightMaterial() {
    return madeOnce([] {
        MaterialPtr lamp = Material::create("lamp", Color::hex(0xA00A10));
        lamp->setColor("_EmissionColor", {1.05f, 0.04f, 0.02f});
        return named("bloom", lamp);
    });
}

MaterialPtr tyreMaterial(int style) {
    // std::ssize is signed, so the comparison with an int needs no conversion to unsigned. The
    // test comes before madeOnce, so a bad style is refused before anything is made for it.
    if (style < 0 || style >= std::ssize(tyreStyles()))
        throw std::out_of_range("There is no tyre style " + std::to_string(style));
    return madeOnce(style, [&] { return makeTyreMaterial(tyreStyles()[style]); });
}

MaterialPtr brakeDiscMaterial() {
    return madeOnce([] { return makeBrakeDiscMaterial(); });
}

} // namespace content
