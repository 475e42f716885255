/*
 * Shapes the land round the proving ground and fills it in. `makeLand` gives the terrain a height
 * function of the ground position alone; between that call and `addLandscape`, the roads and pads
 * make their room in it. `addLandscape` then reads clearances and surface heights back to choose
 * ground cover and to place trees and rocks, so paving added later would not be kept clear. One
 * seeded `Random` runs through the planting, and an added or removed draw changes what is placed
 * after it.
 */
#include "content/maps/gridmap/grounds.hpp"
#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/nature.hpp"
#include "engine/math/random.hpp"

namespace content::gridmap {

using namespace engine;

namespace {

/// The floor of the valley, with the straight along it.
constexpr Rect valley{{-300, -1550}, {620, 1550}};
// Its sides lie 450 to 500 m outside the valley, where the hills of `landHeight` are almost at
// their full share and the mountains only begin.
constexpr Rect drivable{{-800, -2000}, {1100, 2000}};

float outsideValley(Vec2 ground) {
    return distance(ground, glm::clamp(ground, valley.min, valley.max));
}

// Inside the valley `out` is 0, which leaves just the knolls. Hills grow in over the first 520 m
// outside it, mountains from 450 m to 1250 m. One minus the size of the noise peaks where the
// noise crosses zero, which draws crest lines; squaring narrows them.
float landHeight(Vec2 ground) {
    const float out = outsideValley(ground);
    const float knolls = 4 + 6 * landNoise(ground, 150, 2);
    const float hills = smoothStep(0, 1, out / 520) * (62 + 55 * landNoise(ground, 430));
    const float ridges = 1 - std::abs(landNoise(ground + 3000.f, 1100, 3));
    const float mountains =
        smoothStep(0, 1, (out - 450) / 800) * (50 + 250 * square(ridges) + 28 * landNoise(ground, 240, 2));
    return knolls + hills + mountains;
}

/// 0 in the open, 1 in the thick of a wood.
float woodland(Vec2 ground) {
    return inverseLerp(0.05f, 0.35f, landNoise(ground - 1500.f, 210, 2));
}

GroundCover coverAt(const Terrain& land, Vec3 point, float slopeDegrees) {
    const Vec2 ground(point.x, point.z);
    // No wood shade within 5 m of paving, and its full share from 45 m.
    const float wild = inverseLerp(5, 45, land.clearanceAt(ground));
    const float bare = inverseLerp(210, 340, point.y + 70 * landNoise(ground, 260));
    const float wood = woodland(ground) * wild * (1 - bare);
    return {.meadow = clamp01(0.3f + 0.9f * landNoise(ground + 700.f, 120)) * (1 - wood),
            .dirt = 0.7f * inverseLerp(0.45f, 0.8f, landNoise(ground - 400.f, 60)) * (1 - inverseLerp(0, 30, point.y)),
            .rock = std::max(bare, inverseLerp(26, 38, slopeDegrees)),
            .shade = wood * lerp(0.3f, 0.6f, point.y / 80)};
}

// The braces make x the first draw and z the second.
Vec2 anywhereIn(const Rect& area, Random& random) {
    return {random.range(area.min.x, area.max.x), random.range(area.min.y, area.max.y)};
}

void plantTrees(Object& map, const Terrain& land, const Rect& area, int attempts, Random& random) {
    constexpr float runOff = 15;       // Metres kept clear beside paving.
    constexpr float loneShare = 0.05f; // Of the places in the open that get a tree.
    for (int i = 0; i < attempts; ++i) {
        const Vec2 ground = anywhereIn(area, random);
        const float clearance = land.clearanceAt(ground);
        // Belts of trees shelter the roads, and give a driver something to judge the speed by.
        const float belt = clearance < 45 ? inverseLerp(-0.2f, 0.4f, landNoise(ground, 90, 1)) : 0;
        // The likeliest reason for a tree decides: in the thick of a wood 70% of the tries
        // succeed, in the open 5%. `attempts` therefore counts tries, not trees.
        if (clearance < runOff || random.value() > std::max({woodland(ground) * 0.7f, belt, loneShare}))
            continue;
        const Vec3 foot = land.surfaceAt(ground);
        const float mix = landNoise(ground + 900.f, 170, 1) + foot.y / 50 + random.range(-0.3f, 0.3f);
        const TreeKind kind = mix > 0.2f ? TreeKind::Spruce : random.value() < 0.25f ? TreeKind::Poplar : TreeKind::Oak;
        const Color tint{random.range(0.8f, 1.f), random.range(0.88f, 1.f), random.range(0.75f, 1.f)};
        addTree(map, {foot, random.range(0.f, 360.f)}, kind, random.range(0.85f, 1.4f), tint);
    }
}

void strewRocks(Object& map, const Terrain& land, Random& random) {
    for (int i = 0; i < 70; ++i) {
        const Vec2 ground = anywhereIn({{valley.min.x, -500}, {valley.max.x, 700}}, random);
        // Each rock is moved by up to 4 m from here, so 18 m of clearance leaves it at least 14 m
        // from paving.
        if (land.clearanceAt(ground) < 18)
            continue;
        for (const float size : {random.range(3.f, 6.f), random.range(1.5f, 3.f)})
            addRock(map, {land.surfaceAt(ground + random.insideUnitCircle() * 4.f), random.range(0.f, 360.f)}, size,
                    random.next());
    }
}

void addWindFarm(Object& map, const Terrain& land, Random& random) {
    constexpr Vec2 sites[] = {{-560, 520}, {-520, 760}, {-500, 1010}, {180, 820},  {360, 900},
                              {560, 860},  {880, 260},  {900, -40},   {-560, -700}};
    for (const Vec2 site : sites)
        addWindTurbine(map, {land.surfaceAt(site), 20}, random.range(0.f, 120.f));
}

} // namespace

Terrain makeLand() {
    return {{.extent = {{-2000, -3200}, {2300, 3200}},
             .detailed = {{-220, -260}, {560, 520}},
             .fineCell = 12,
             .coarseCell = 55},
            &landHeight};
}

void addLandscape(Object& map, const Terrain& land) {
    land.addTo(map, {}, [&](Vec3 point, float slope) { return coverAt(land, point, slope); });
    addBoundary(map, drivable);
    Random random(6);
    // The areas overlap and their trees add up. There is a try for about every 330 m² round the
    // circuit and 360 m² along the straight, but only one for every 1300 m² in the wide pass.
    plantTrees(map, land, {{-280, -320}, {640, 600}}, 2600, random);
    plantTrees(map, land, {{-215, -1600}, {-45, 1600}}, 1500, random);
    plantTrees(map, land, {{-620, -1700}, {900, 1700}}, 4000, random);
    strewRocks(map, land, random);
    addWindFarm(map, land, random);
}

} // namespace content::gridmap
