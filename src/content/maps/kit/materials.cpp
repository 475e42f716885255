/*
 * Paints the kit's textures in code and wraps them in materials. Shading functions turn a UV into
 * a colour by shifting a base colour with noise and line patterns, and `texture` runs them over
 * every texel. `wallMaterial` and `floorMaterial` then set the scale in metres, and `stacked`
 * settles which ground wins where several lie together. `sceneryMaterial` shares one material per
 * slot, while `terrainMaterial` builds a new one for each call.
 */
#include "content/maps/kit/materials.hpp"

#include "content/cars/made_once.hpp"
#include "content/textures/noise.hpp"
#include "content/textures/painter.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace content {

using namespace engine;

namespace {

constexpr int textureSize = 256;

std::shared_ptr<Texture> texture(FunctionRef<Color(Vec2)> shade, int size = textureSize) {
    return std::make_shared<Texture>(shadedImage(size, size, shade));
}

/// Lighter or darker by a share of itself.
Color shifted(Color color, float share) {
    // The multiplication scales alpha too, hence the reset to 1.
    return (color * (1 + share)).withAlpha(1);
}

/// -0.5..0.5, different for each texel.
float grain(Vec2 uv, unsigned seed, int size = textureSize) {
    // `size` must equal the side of the texture being drawn, or neighbouring texels would share a
    // value or values would be skipped.
    return whiteNoise(Vec2i(uv * static_cast<float>(size)), seed) - 0.5f;
}

/// -0.5..0.5, in blotches of which so many fit across.
float blotches(Vec2 uv, int cells, unsigned seed) {
    return FractalNoise{.cells = {cells, cells}, .octaves = 3, .roughness = 0.65f, .seed = seed}(uv)-0.5f;
}

/// To the nearest of `count` evenly spaced lines, in shares of the tile.
float distanceToLine(float coordinate, float count) {
    // Adding and then subtracting a half measures to the nearest line on either side. With 4
    // lines, 0.3 becomes 1.2, which is 0.2 past a line, or 0.05 of the tile. Lines fall on the
    // tile's borders as well, so repeats join.
    return std::abs(repeat(coordinate * count + 0.5f, 1) - 0.5f) / count;
}

std::shared_ptr<Texture> turf(Color color, unsigned seed) {
    return texture([&](Vec2 uv) {
        const float tufts = blotches(uv, 20, seed);
        // The same tufts drive hue and brightness, so lighter patches are also yellower. A tuft
        // value of 0.2 gives a weight of 0.6 and, before grain, a shift of 0.06 - 0.05 = 0.01.
        const Color blades = lerp(color, color * Color{1.25f, 1.1f, 0.85f}, 0.3f + tufts * 1.5f);
        return shifted(blades, tufts * 0.3f + grain(uv, seed) * 0.22f - 0.05f);
    });
}

std::shared_ptr<Texture> pebbles(Color color, unsigned seed) {
    return texture([&](Vec2 uv) {
        const auto stone = CellNoise{.cells = 56, .seed = seed}(uv);
        // The edge term climbs from -0.1 at a stone's rim to 0.05 and stops there, which leaves
        // dark gaps between flat-topped stones.
        return shifted(color, (stone.shade - 0.5f) * 0.2f + std::min(stone.toEdge, 0.15f) - 0.1f +
                                  blotches(uv, 6, seed) * 0.22f);
    });
}

std::shared_ptr<Texture> crags(Color color) {
    // Broad blotches give the relief and fine ones the roughness. The seeds are fixed, so all rock
    // shares one pattern whatever its colour.
    return texture([&](Vec2 uv) { return shifted(color, blotches(uv, 3, 3) * 0.55f + blotches(uv, 20, 4) * 0.16f); });
}

/// Sprays of leaves, lit at their middles.
Color leaves(Vec2 uv) {
    const auto spray = CellNoise{.cells = 10, .seed = 13}(uv);
    // Nearly white, because the vertex colour supplies the green. For a spray of middling shade
    // the lift of 0.12 is used up a third of a unit from its centre.
    return shifted(Color::hex(0xE4E4E4), (spray.shade - 0.5f) * 0.24f + 0.12f - spray.toCenter * 0.36f);
}

Color asphalt(Vec2 uv) {
    return shifted(Color::hex(0x55575B), grain(uv, 1, 2 * textureSize) * 0.26f + blotches(uv, 10, 2) * 0.13f);
}

/// Four by four slabs, each cast on a day of its own.
Color slabs(Vec2 uv) {
    constexpr float count = 4;
    const float toJoint = std::min(distanceToLine(uv.x, count), distanceToLine(uv.y, count));
    // A dark line at the joint itself, then a faint stain that fades to nothing at 0.02. On the 20
    // m tile that is 2.4 cm and 0.4 m to each side.
    const float joint = toJoint < 0.0012f ? -0.3f : -0.04f * (1 - inverseLerp(0, 0.02f, toJoint));
    // Truncating to whole slabs gives every texel of a slab the same number: (0.3, 0.8) falls in
    // slab (1, 3).
    const float cast = whiteNoise(Vec2i(uv * count), 5) - 0.5f;
    return shifted(Color::hex(0x9C9B97),
                   joint + cast * 0.075f + blotches(uv, 24, 6) * 0.1f + grain(uv, 7, 4 * textureSize) * 0.1f);
}

Color castConcrete(Vec2 uv) {
    // On the 4 m tile this marks out panels of 2 m by 1 m.
    const float seam = std::min(distanceToLine(uv.x, 2), distanceToLine(uv.y, 4)) < 0.003f ? -0.1f : 0;
    return shifted(Color::hex(0xDEDCD6), seam + blotches(uv, 6, 8) * 0.16f + grain(uv, 9) * 0.06f);
}

Color ribbedSheet(Vec2 uv) {
    const float ribs = std::sin(uv.x * 2 * pi * 8);
    // Doubling and clamping the sine flattens crests and troughs and leaves steep flanks between
    // them. Eight whole waves fit the tile, so its edges match.
    return shifted(Color::hex(0xE6E6E6), clamp(ribs * 2, -1, 1) * 0.07f + blotches(uv, 3, 10) * 0.06f);
}

Color wornPaint(Vec2 uv) {
    return shifted(Color::hex(0xEAEAEA), blotches(uv, 16, 12) * 0.2f);
}

Color hazardStripes(Vec2 uv) {
    // The distance runs from 0 to 0.5, so 0.25 splits black and yellow evenly. The factor 64
    // blends them within 1/64 of the tile, two texels of 128, and counts on `lerp` holding its
    // weight within 0 to 1 elsewhere.
    return lerp(Livery::black, Livery::yellow, 0.5f + (distanceToLine(uv.x + uv.y, 1) - 0.25f) * 64);
}

/// Textured from the nearest world axis, with one repeat in `metres`.
std::shared_ptr<Material> wallMaterial(std::shared_ptr<Texture> picture, float metres, float smoothness) {
    auto material = Material::lit(Color::white, smoothness);
    material->setMainTexture(std::move(picture)).setFloat("_WorldTiling", 1 / metres);
    return material;
}

/// What lies on top is drawn first, so that what it hides is never shaded. The levels under asphalt are pushed away
/// from the camera: if asphalt came towards it instead, it would swallow tyres, skid marks and the feet of ramps.
std::shared_ptr<Material> stacked(std::shared_ptr<Material> material, int level) {
    constexpr int asphaltLevel = 3;
    // Terrain at level 0 gets bias -3 and order 14, asphalt 0 and 11, markings 1 and 10. A higher
    // level thus wins the depth test and is also drawn earlier.
    material->state.depthBias = level - asphaltLevel;
    material->state.order = Stuff::Count - level;
    return material;
}

std::shared_ptr<Material> floorMaterial(std::shared_ptr<Texture> picture, float metres, float variation, int level) {
    auto material = Material::create("terrain");
    // This scale expects mesh UVs in metres, unlike `wallMaterial`, which goes by world position.
    material->setMainTexture(std::move(picture)).setTextureScale("_MainTex", Vec2(1 / metres));
    material->setFloat("_Variation", variation);
    return stacked(material, level);
}

std::shared_ptr<Material> makeMaterial(int slot) {
    switch (slot) {
    case Stuff::Matte:
        return Material::lit(Color::white, 0.05f);
    case Stuff::Foliage: {
        auto material = wallMaterial(texture(&leaves, 128), 4, 0.05f);
        material->setFloat("_Sway", 0.1f); // The scene's wind sways it.
        return material;
    }
    case Stuff::Concrete:
        return wallMaterial(texture(&castConcrete), 4, 0.1f);
    case Stuff::Cladding:
        return wallMaterial(texture(&ribbedSheet, 128), 3, 0.4f);
    case Stuff::Steel:
        return Material::lit(Color::hex(0xC4C9CE), 0.5f, 0.5f);
    case Stuff::Glazing:
        return Material::lit(Color::hex(0x5F8DB3), 0.92f, 0.55f);
    case Stuff::Hazard:
        return wallMaterial(texture(&hazardStripes, 128), 1, 0.3f);
    case Stuff::Stone:
        return wallMaterial(crags(Color::hex(0xA5A29B)), 5, 0.1f);
    case Stuff::Gravel:
        return floorMaterial(pebbles(Color::hex(0x9F937C), 11), 3, 0.2f, 1);
    case Stuff::Slabs:
        // The largest picture, since it also covers the most ground: 1024 texels over 20 m is
        // about 2 cm each, fine enough for the joints.
        return floorMaterial(texture(&slabs, 4 * textureSize), 20, 0.12f, 2);
    case Stuff::Asphalt:
        return floorMaterial(texture(&asphalt, 2 * textureSize), 7, 0.16f, 3);
    case Stuff::Lawn:
        // Shares level 3 with asphalt, so neither bias nor order ranks one above the other.
        return floorMaterial(turf(GroundPalette().grass, 14), 5, 0.3f, 3);
    case Stuff::Marking:
        // World tiling spares the flat shapes any UVs of their own, and level 4 puts paint in
        // front of every ground.
        return stacked(wallMaterial(texture(&wornPaint, 128), 3, 0.1f), 4);
    // `Paint` comes here, as does any number without a case.
    default:
        return Material::lit(Color::white, 0.45f);
    }
}

} // namespace

std::shared_ptr<Material> sceneryMaterial(int slot) {
    // Everyone gets the same material for a slot, so changing its state changes all scenery made
    // of it.
    return madeOnce(slot, [slot] { return makeMaterial(slot); });
}

// Nothing is kept between calls: each paints four textures anew, so hold on to the result.
std::shared_ptr<Material> terrainMaterial(const GroundPalette& palette) {
    auto material = floorMaterial(turf(palette.grass, 20), 5, 0.35f, 0);
    material->setTexture("_Layer1", turf(palette.meadow, 21)).setTextureScale("_Layer1", Vec2(1 / 7.f));
    material->setTexture("_Layer2", pebbles(palette.dirt, 22)).setTextureScale("_Layer2", Vec2(1 / 4.f));
    // Rock repeats only every 160 m, which makes its broad blotches some 50 m across, the size of
    // a hillside's features.
    material->setTexture("_Layer3", crags(palette.rock)).setTextureScale("_Layer3", Vec2(1 / 160.f));
    return material;
}

} // namespace content
