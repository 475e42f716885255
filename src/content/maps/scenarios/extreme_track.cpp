#include "content/maps/scenarios/extreme_track.hpp"

#include "content/maps/gridmap/gridmap.hpp"
#include "content/maps/kit/obstacles.hpp"
#include "content/maps/kit/props.hpp"
#include "content/maps/kit/route.hpp"
#include "content/maps/scenarios/scenario_kit.hpp"
#include "engine/render/static_batch.hpp"
#include "game/modes/scenario/pose_resets.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_entry_point.hpp"

namespace content::extreme_track {

using namespace engine;
using namespace game;

namespace {

enum class Kind {
    Gap,      ///< A kicker, a gap of `size` metres with a wall across it, and a ramp down.
    TableTop, ///< Up, along a deck, and down again; `size` is its height.
    Glass,    ///< A sheet of glass across the way.
    Humps,    ///< A few humps of `size` metres high in a row.
    Barrels,  ///< A pyramid of drums `size` metres right of the middle, to go round or to plough through at a cost.
};

struct Feature {
    Kind kind;
    float at; ///< Metres along the straight.
    float size = 0;
    float pitch = 12; ///< Of humps, metres from one to the next.
};

struct Level {
    float finishAt;
    std::array<std::optional<Feature>, 8> features;
};

constexpr float startAt = 20;    ///< Metres along the straight.
constexpr float trackWidth = 10; ///< Of the ramps and the walls, in the middle of the straight.

// The gaps widen and come closer together, and the table tops rise. A car at full throttle flies from the top of a
// table top's ramp: its deck is long enough to come down on. At the speed of the last level, humps a quarter metre high
// and 12 m apart keep time with the springs until the fourth throws the car, and drums in the middle turn it off the
// straight, so there the humps are lower and further apart, and the drums stand beside the way.
constexpr std::array<Level, levelCount> levels{{
    {480, {Feature{Kind::TableTop, 150, 1.1f}, Feature{Kind::Glass, 280}, Feature{Kind::Humps, 360, 0.15f}}},
    {580,
     {Feature{Kind::TableTop, 150, 1.3f}, Feature{Kind::Gap, 300, 8}, Feature{Kind::Glass, 430},
      Feature{Kind::Humps, 500, 0.2f}}},
    {760,
     {Feature{Kind::Gap, 190, 10}, Feature{Kind::Barrels, 320}, Feature{Kind::TableTop, 430, 1.5f},
      Feature{Kind::Gap, 580, 12}, Feature{Kind::Humps, 680, 0.2f}}},
    {900,
     {Feature{Kind::Gap, 190, 12}, Feature{Kind::Glass, 300}, Feature{Kind::Gap, 430, 14},
      Feature{Kind::Humps, 540, 0.25f}, Feature{Kind::TableTop, 640, 1.8f}, Feature{Kind::Barrels, 780}}},
    {1120,
     {Feature{Kind::Gap, 190, 14}, Feature{Kind::Gap, 380, 16}, Feature{Kind::Glass, 500},
      Feature{Kind::Humps, 600, 0.2f, 25}, Feature{Kind::Gap, 760, 18}, Feature{Kind::TableTop, 900, 2},
      Feature{Kind::Barrels, 1020, 4.5f}}},
}};

Route straight() {
    return Route::straight(gridmap::straightStart, gridmap::straightLength);
}

void addGap(Object& content, const Route& road, float at, float gap) {
    constexpr RampShape kicker{.width = trackWidth, .length = 14, .height = 1, .deck = 1, .color = Livery::orange};
    addRamp(content, road.at(at), kicker);
    const float edge = at + kicker.length + kicker.deck;
    // Across the middle of the gap, as high as the kicker: short of it, the car meets it.
    addWall(content, road.at(edge + gap / 2 - 0.6f), {trackWidth, kicker.height, 1.2f});
    constexpr RampShape landing{.width = trackWidth, .length = 32, .height = 1, .deck = 1, .color = Livery::yellow};
    addRamp(content, road.at(edge + gap + landing.deck + landing.length).moved({}, 180), landing);
    // Thorns either side of the landing, for a car that comes down beside it.
    constexpr float thornWidth = 5;
    const float landingMiddle = edge + gap + (landing.deck + landing.length) / 2;
    for (const float side : {-1.f, 1.f})
        addThorns(content, road.at(landingMiddle, side * (trackWidth + thornWidth) / 2 + side * 0.5f),
                  {thornWidth, landing.length});
}

void addFeature(Object& content, const Route& road, const Feature& feature) {
    switch (feature.kind) {
    case Kind::Gap:
        addGap(content, road, feature.at, feature.size);
        break;
    case Kind::TableTop:
        addRamp(content, road.at(feature.at),
                {.width = trackWidth,
                 .length = 10 * feature.size,
                 .height = feature.size,
                 .deck = 30 * feature.size,
                 .landing = 18 * feature.size,
                 .color = Livery::blue});
        break;
    case Kind::Glass:
        for (const float side : {-1.f, 1.f})
            addGlassPane(content, road.at(feature.at, side * trackWidth / 4), {trackWidth / 2, 3});
        break;
    case Kind::Humps:
        for (int hump = 0; hump < 4; ++hump)
            addSpeedBump(content, road.at(feature.at + feature.pitch * static_cast<float>(hump)), trackWidth,
                         feature.size);
        break;
    case Kind::Barrels:
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 4 - row; ++i)
                // Stacked again whenever the car is respawned.
                addBarrel(content,
                          road.at(feature.at,
                                  feature.size + (static_cast<float>(i) - (3.f - static_cast<float>(row)) / 2) * 0.7f)
                              .moved({0, static_cast<float>(row) * barrelHeight, 0}),
                          row % 2 ? Livery::white : Livery::red)
                    .add<ScenarioResetPosition>();
        break;
    }
}

std::vector<LevelPlaces> levelPlaces() {
    const Route road = straight();
    std::vector<LevelPlaces> places;
    for (const Level& level : levels)
        places.push_back({road.at(startAt), road.at(level.finishAt)});
    return places;
}

void addLevel(ScenarioFrame& frame, int index, const Level& level) {
    const Route road = straight();
    Object& content = frame.levelContent(index);
    std::vector<Vec3> path{road.at(level.finishAt + 40).position + Vec3(35, 40, 0)};
    std::vector<Vec3> sights{road.at(level.finishAt).position};
    for (const auto& feature : level.features)
        if (feature) {
            addFeature(content, road, *feature);
            if (feature->kind == Kind::Gap || feature->kind == Kind::TableTop) {
                path.push_back(road.at(feature->at + 50).position + Vec3(-22, 12, 0));
                sights.push_back(road.at(feature->at + 10).position);
            }
        }
    std::reverse(path.begin() + 1, path.end());
    std::reverse(sights.begin() + 1, sights.end());
    const Vec3 start = road.at(startAt).position;
    path.push_back(start + Vec3(8, 6, -20));
    path.push_back(start + Vec3(0, 3.5f, -12));
    sights.push_back(start);
    sights.push_back(start);
    batchStatic(content, 200);
    addIntroFlight(frame, index, std::move(path), std::move(sights));
}

} // namespace

std::shared_ptr<const ScenarioData> scenario() {
    static const auto made = std::make_shared<const ScenarioData>(ScenarioData{
        .ScenarioName = "Extreme Track",
        .ScenarioNameUIKey = "Scenario/ExtremeTrack/Name",
        .LocationAnalyticsName = "extreme_track",
        ._scenes = std::vector<std::string>(levelCount, sceneName),
        ._openScenarioFirstSessionEventName = "ExtremeTrackOpen",
    });
    return made;
}

void build() {
    gameplayManager& hub = gridmap::buildProvingGround(false);
    auto& entryPoint = Object::create("Extreme track").add<ScenarioEntryPoint>();
    ScenarioFrame frame =
        addScenarioFrame(hub, entryPoint, {.scenario = scenario(), .levels = levelPlaces(), .finishWidth = 18});
    for (int index = 0; const Level& level : levels)
        addLevel(frame, index++, level);
    addStartLights(frame, {{trackWidth / 2 + 1, 0, 20}});
}

} // namespace content::extreme_track
