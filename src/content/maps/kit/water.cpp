/*
 * Two independent builders live here, one for open water and one for the foam along its banks. The
 * first lays flat trigger tiles and appends flow points to a single river object, which the first
 * call creates with its materials and soft patches and later calls find again, so several waters
 * share one river and one list of points. The second needs no river: it searches the land's
 * heights along each probe for the point where ground rises out of the water, then joins those
 * points into a translucent strip.
 */
#include "content/maps/kit/water.hpp"

#include "content/cars/made_once.hpp"
#include "content/maps/kit/scenery.hpp"
#include "content/maps/kit/terrain.hpp"
#include "content/meshes/mesh_builder.hpp"
#include "content/meshes/shapes.hpp"
#include "content/textures/noise.hpp"
#include "content/textures/painter.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/cameras/helpers/followers.hpp"
#include "game/environment/river_flow.hpp"
#include "game/environment/soft_water.hpp"
#include "game/layers.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr float tile = 10; // Metres; the soft patches are made for this.
constexpr int patchCells = 20;

std::shared_ptr<Texture> ripples() {
    return madeOnce([] {
        return std::make_shared<Texture>(shadedImage(256, 256, [](Vec2 uv) {
            const float swell = FractalNoise{.cells = {4, 4}, .octaves = 4, .roughness = 0.55f, .seed = 31}(uv);
            const float glints = FractalNoise{.cells = {16, 16}, .octaves = 2, .seed = 32}(uv);
            // Glints count only above 0.62, so they stay sparse: 0.72 adds 0.16 to the light, 0.6
            // adds nothing.
            const float light = 0.8f + swell * 0.35f + std::max(0.f, glints - 0.62f) * 1.6f;
            return Color(light, light, light, 0.88f + swell * 0.12f);
        }));
    });
}

struct WaterLooks {
    std::shared_ptr<Material> surface, underside;
};

WaterLooks waterLooks(bool wet, bool small) {
    const auto make = [&](bool underside) {
        const Color deep = small ? Color::hex(0x2F5C66, 0.88f) : Color::hex(0x1F4C5C, 0.9f);
        auto material = Material::lit(wet ? deep * Color(0.85f, 0.9f, 0.95f, 1) : deep, wet ? 0.8f : 0.93f);
        material->state.blend = Blend::Alpha;
        // Water that wrote depth would hide whatever is drawn after it and lies below the surface.
        material->state.depthWrite = false;
        material->state.twoSided = underside;
        material->setMainTexture(ripples()).setTextureScale("_MainTex", Vec2(1 / 6.f));
        // This replaces the colour chosen above, so neither `wet` nor `small` shows in the
        // underside's colour.
        if (underside)
            material->setColor(Color::hex(0x244F5C, 0.9f));
        return material;
    };
    return {make(false), make(true)};
}

/// A flat square of `tile` with its corner at the origin, over 0..tile in x and z.
std::shared_ptr<Mesh> patchMesh(int cells) {
    return madeOnce(cells, [cells] {
        return heightGrid({{0, 0}, {tile, tile}}, {cells, cells}, [](float, float) { return 0.f; }).build();
    });
}

void setUp(riverFlow& river) {
    const WaterLooks dry = waterLooks(false, false);
    const WaterLooks wet = waterLooks(true, false);
    const WaterLooks drySmall = waterLooks(false, true);
    const WaterLooks wetSmall = waterLooks(true, true);
    river.matDefNoWet = dry.surface;
    river.matDoubleSideNoWet = dry.underside;
    river.matDefWet = wet.surface;
    river.matDoubleSideWet = wet.underside;
    river.matDefSmallNoWet = drySmall.surface;
    river.matDoubleSideSmallNoWet = drySmall.underside;
    river.matDefSmallWet = wetSmall.surface;
    river.matDoubleSideSmallWet = wetSmall.underside;
    // This comes after all the materials are in place. `theRiver` reads `matDef` and `matDefSmall`
    // right afterwards, and nothing here assigns those two directly.
    river.setWaterMats(false);
}

/// The scene's one river, with its soft patches and the checker that follows the car.
riverFlow& theRiver(Object& map) {
    // Inactive rivers count too, or a switched-off one would be doubled. A river that is found
    // stays under the map it was first made for, whatever `map` is now.
    if (riverFlow* existing = Object::findAny<riverFlow>(Inactive::Include))
        return *existing;
    Object& object = map.addChild("Water");
    auto& patches = object.add<softWater>();
    auto& river = object.add<riverFlow>();
    setUp(river);
    for (int i = 0; i < 2; ++i) {
        Object& large = object.addChild("Soft water");
        river.softRend[i] = addMesh(large, patchMesh(patchCells), river.matDef);
        river.softRend[i]->castsShadows = false;
        // Parked 5 km below the water object, out of sight; nothing here brings the patches up.
        large.transform().setLocalPosition({0, -5000, 0});
        patches.soft[i] = large.transform();
        Object& small = object.addChild("Soft water, small");
        river.softRendSmall[i] = addMesh(small, patchMesh(patchCells), river.matDefSmall);
        river.softRendSmall[i]->castsShadows = false;
        small.transform().setLocalPosition({0, -5000, 0});
        patches.softSmall[i] = small.transform();
    }
    Object& follower = Object::create("Near the car");
    follower.add<copyPos>();
    object.addChild("Water checker").add<nearWaterChecker>().player = follower.transform();
    return river;
}

} // namespace

void addWater(Object& map, const Rect& area, float surface, float depth, const Path& flow) {
    riverFlow& river = theRiver(map);
    const Vec2 size = area.size();
    // Rounded up to whole tiles, and at least one each way, so the water may overhang `area`
    // evenly on opposite sides. An area of 25 by 8 m gets 3 by 1 tiles, which cover 30 by 10 m.
    const Vec2i tiles = glm::max(Vec2i(glm::ceil(size / tile)), Vec2i(1));
    // The middle of the first tile, not its corner: with 3 tiles about x = 0 it is 0 - 15 + 5 =
    // -10, and the others follow at 0 and 10.
    const Vec2 start = area.center() - Vec2(tiles) * tile / 2.f + tile / 2;
    // Centred on its origin, unlike `patchMesh`, to match both the tile positions and the trigger
    // box.
    const auto flatTile = madeOnce([] {
        return heightGrid({{-tile / 2, -tile / 2}, {tile / 2, tile / 2}}, {2, 2}, [](float, float) { return 0.f; })
            .build();
    });
    for (int x = 0; x < tiles.x; ++x)
        for (int z = 0; z < tiles.y; ++z) {
            Object& piece = map.addChild("Water tile");
            piece.tag = "waterX";
            piece.setLayer(layers::triggers);
            piece.transform().setPosition({start.x + x * tile, surface, start.y + z * tile});
            addMesh(piece, flatTile, river.matDef).castsShadows = false;
            // The box hangs from the surface: with a depth of 3 it spans 0 to -3 below the tile.
            piece.add<BoxCollider>(Vec3(tile, depth, tile), Vec3(0, -depth / 2, 0)).setTrigger(true);
        }

    Path course = flow;
    // A single point gives no direction, so it is dropped like an empty path. The substitute runs
    // through the middle of the area towards +x or +z; a square takes z.
    if (course.size() < 2) {
        const bool alongX = size.x > size.y;
        const Vec2 half = alongX ? Vec2(size.x / 2, 0) : Vec2(0, size.y / 2);
        course = {{area.center().x - half.x, surface, area.center().y - half.y},
                  {area.center().x + half.x, surface, area.center().y + half.y}};
    }
    // Points are only ever appended, so a second water's course follows the first's in the same
    // list, in the order of the calls.
    for (const Vec3& at : course) {
        Object& point = river.object().addChild("Flow point");
        point.transform().setPosition(at);
        river.points.push_back(point.transform());
    }
}

void addShoreline(Object& map, const Terrain& land, std::span<const ShoreProbe> across, float surface, bool closed) {
    constexpr float farthest = 100;   // Metres from a probe's point in the water at which it gives up.
    constexpr float foamWidth = 1.8f; // Metres of water that the foam fades over.
    constexpr float lift = 0.015f;    // Metres over the surface, so that it lies on the water.
    constexpr float foamAlpha = 0.55f;
    const auto edgeFrom = [&](const ShoreProbe& probe) -> std::optional<Vec2> {
        const auto dry = [&](float out) { return land.surfaceAt(probe.inWater + probe.outwards * out).y > surface; };
        // The search needs water at the near end and land at the far end, otherwise no crossing is
        // certain between them. Ground exactly level with the surface counts as wet.
        if (dry(0) || !dry(farthest))
            return std::nullopt;
        // `wet` stays on a wet point and `bank` on a dry one throughout. With the edge at 30 m,
        // the middles 50, 25 and 37.5 narrow the span to 25..37.5; after 14 halvings it is 100 /
        // 16384, about 6 mm.
        float wet = 0, bank = farthest;
        for (int halving = 0; halving < 14; ++halving) {
            const float middle = (wet + bank) / 2;
            (dry(middle) ? bank : wet) = middle;
        }
        return probe.inWater + probe.outwards * bank;
    };

    MeshBuilder foam;
    // Index of the last outer vertex, or -1 when there is nothing to join to. Its inner partner is
    // always the next index, so each pair must be added outer first, with nothing between.
    int previous = -1;
    const auto vertex = [&](Vec2 at, float alpha) {
        return foam.addVertex({.position = {at.x, surface + lift, at.y},
                               .normal = Axis::up,
                               .uv = at,
                               .color = Color::white.withAlpha(alpha)});
    };
    std::optional<std::array<int, 2>> first;
    for (const ShoreProbe& probe : across) {
        const std::optional<Vec2> edge = edgeFrom(probe);
        if (!edge) {
            // A probe without an edge breaks the strip, so that no foam is drawn straight across
            // the gap.
            previous = -1;
            continue;
        }
        // A little past the edge too, under the bank, so that no gap shows where the two meet.
        const int outer = vertex(*edge + probe.outwards * 0.3f, foamAlpha);
        const int inner = vertex(*edge - probe.outwards * foamWidth, 0);
        if (previous >= 0)
            foam.addQuad(previous, previous + 1, inner, outer);
        else if (!first)
            first = std::array{outer, inner};
        previous = outer;
    }
    // Closing needs an edge at the last probe, and a pair other than the first, which would
    // otherwise be joined to itself.
    if (closed && first && previous >= 0 && previous != (*first)[0])
        foam.addQuad(previous, previous + 1, (*first)[1], (*first)[0]);
    // A lone edge leaves vertices but no faces, and then nothing is added to the map.
    if (foam.faces.empty())
        return;
    auto material = Material::lit(Color::white, 0.3f);
    material->state.blend = Blend::Alpha;
    material->state.depthWrite = false;
    // Which way the quads face depends on the direction in which the probes go round the water.
    material->state.twoSided = true;
    MeshRenderer& renderer = addMesh(map.addChild("Shoreline"), foam.build(), material);
    renderer.castsShadows = false;
    renderer.sortingOrder = 1; // Over the water, however far away its middle lies.
}

} // namespace content
