/*
 * Builds the woods scene from a height formula and two routes, the river and the stage. The spot
 * where the stage comes nearest the river becomes the ford, and fordedStage lowers the road there.
 * The order of steps in buildWoods matters: the stage, the car park and a caller's addition first
 * make room in the terrain, then the land is drawn, and only then are water, foam, bog and trees
 * set against it. Call points, gates and lamps are objects of their own, outside the scenery that
 * is batched near the end.
 */
#include "content/maps/michigan/michigan.hpp"

#include "content/maps/gameplay_scene.hpp"
#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/markings.hpp"
#include "content/maps/kit/mud.hpp"
#include "content/maps/kit/nature.hpp"
#include "content/maps/kit/obstacles.hpp"
#include "content/maps/kit/props.hpp"
#include "content/maps/kit/roads.hpp"
#include "content/maps/kit/terrain.hpp"
#include "content/maps/kit/water.hpp"
#include "content/maps/kit/weather.hpp"
#include "content/screens/rally_signs.hpp"
#include "content/screens/theme.hpp"
#include "content/screens/widgets.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/effects/sprite_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/static_batch.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "game/hud/markers.hpp"
#include "game/hud/shown_near_car.hpp"
#include "game/layers.hpp"
#include "game/modes/challenges/move_position.hpp"
#include "game/modes/challenges/rally.hpp"

namespace content::michigan {

using namespace engine;

namespace {

constexpr GroundPalette woods{.grass = Color::hex(0x46703A),
                              .meadow = Color::hex(0x7D8C48),
                              .dirt = Color::hex(0x5E4630),
                              .rock = Color::hex(0x6E6E68)};
// The same rectangle as the minimap's area in the header, so change both together. Beyond its
// edges the land climbs into hills.
constexpr Rect drivable{{-700, -700}, {800, 800}};
constexpr float stageWidth = 8;
constexpr float fordDepth = 0.35f; ///< Of water over the stage where it crosses the river.
constexpr float bogRadius = 45;
constexpr float bogHeight = 2;

/// From the hills in the north-west down into the lake.
const Route& river() {
    // The last point lies inside the lake, at x = 260 - 102 = 158, so the river ends under the
    // lake's water and leaves no gap at the shore.
    static const Route route = Route::curve({{-650, 0, 620},
                                             {-420, 0, 520},
                                             {-200, 0, 560},
                                             {-20, 0, 430},
                                             {110, 0, 330},
                                             {lakeCenter.x - lakeRadius * 0.6f, 0, lakeCenter.z}});
    return route;
}
constexpr float riverHalfWidth = 9;

// Blends the shapes one over another, and a later one wins where they overlap: hills, lake basin,
// river bed, bog, and last the rim outside the drivable area. Each rise goes from 0 at its first
// bound to 1 at its second, so bounds given in falling order make the effect grow towards the
// middle.
float naturalHeight(Vec2 ground) {
    const float hills = 9 + 9 * landNoise(ground, 280, 3);
    const float lakeGap = distance(ground, Vec2(lakeCenter.x, lakeCenter.z));
    // No basin beyond 290 m from the lake's centre, and all basin within 150 m. The floor then
    // falls from -3 at the lake's radius to -8 at the centre.
    const float basin = rise(lakeRadius + 120, lakeRadius - 20, lakeGap);
    const float lakeFloor = waterLevel - 2 - 5 * rise(lakeRadius, 0, lakeGap);
    float height = lerp(hills, lakeFloor, basin);
    // Spares most ground the search for the nearest point of the river. The margin of 60 m must
    // stay above the 39 m at which the banks begin to slope, or they would be cut off in a step.
    if (river().mayPass(ground, 60)) {
        const float gap = river().nearestTo(ground).gap;
        height = lerp(height, waterLevel - 1.8f, rise(riverHalfWidth + 30, riverHalfWidth - 2, gap));
    }
    // Level within 45 m of the bog's centre, so that the mud and the crates can be placed at
    // bogHeight, and blended into the land by 105 m.
    const float bogGap = distance(ground, bogCenter);
    height = lerp(height, bogHeight, rise(bogRadius + 60, bogRadius, bogGap));
    // Zero inside the drivable area, so nothing is added there. Outside, the land climbs over 600
    // m by at least 70 m, and by more where the noise is near zero.
    const float out = distance(ground, glm::clamp(ground, drivable.min, drivable.max));
    return height + rise(0, 600, out) * (70 + 110 * square(1 - std::abs(landNoise(ground, 700, 3))));
}

/// Through the woods round the lake; it dips into the river to ford it.
const Route& stage() {
    static const Route route = [] {
        // These are x and z on the ground; the height comes from the land below.
        const Vec2 through[] = {{-80, -120}, {-250, -60}, {-380, 80}, {-360, 260}, {-220, 360}, {-120, 500}, {40, 620},
                                {250, 600},  {470, 520},  {560, 320}, {520, 80},   {330, -60},  {150, -150}};
        Path points;
        // Never lower than 0.5, which keeps these points above the water. The dip at the ford is
        // cut later, by fordedStage.
        for (const Vec2 ground : through)
            points.emplace_back(ground.x, std::max(naturalHeight(ground), waterLevel + 1.5f), ground.y);
        return Route::curve(points, Ends::Closed);
    }();
    return route;
}

/// Where the stage crosses the river, and how far along it that is.
struct Ford {
    float along = 0;
    Vec3 point;
};

// Walks the stage in steps of 2 m and keeps the sample nearest the river's middle line, measured
// on the ground without height. The first wins a tie. The result is the same on each call, so
// starts and buildWoods can each work it out for themselves.
Ford findFord() {
    Ford best;
    float nearest = infinity;
    for (float along = 0; along < stage().length(); along += 2) {
        const Place place = stage().at(along);
        const float gap = river().nearestTo({place.position.x, place.position.z}).gap;
        if (gap < nearest) {
            nearest = gap;
            best = {along, place.position};
        }
    }
    return best;
}

/// The stage with its ford: the way is lowered into the river bed there.
Route fordedStage(const Ford& ford) {
    // The road keeps its height beyond 40 m from the ford and lies at -1.35, which is 0.35 under
    // the water, within about 13 m of it. The gap is not measured across the loop's join, so the
    // ford must lie more than 40 m from that.
    constexpr float approach = 40;
    Path points;
    // Sampled from the plain stage in even steps, so distances along the two routes stay close,
    // and ford.along is used on the new one as well.
    for (float along = 0; along < stage().length(); along += 8) {
        Vec3 point = stage().at(along).position;
        const float gap = std::abs(along - ford.along);
        point.y = lerp(point.y, waterLevel - fordDepth, rise(approach, approach / 3, gap));
        points.push_back(point);
    }
    return Route(std::move(points), Ends::Closed);
}

// Mixes the ground's looks at one point. It reads the land's clearance, so it gives the right
// answer only once the roads and the car park have made their room.
GroundCover coverAt(const Terrain& land, Vec3 point, float slopeDegrees) {
    const Vec2 ground(point.x, point.z);
    const float wild = inverseLerp(4, 30, land.clearanceAt(ground));
    // None above a height of 1.5, full below -0.5. Shore turns the ground to dirt and takes the
    // meadow away.
    const float shore = rise(waterLevel + 2.5f, waterLevel + 0.5f, point.y);
    const float bog = rise(bogRadius + 10, bogRadius - 10, distance(ground, bogCenter));
    // The noise is read at shifted places, +500 for meadow and -800 for dirt, so that the two
    // kinds of patches do not follow one pattern.
    return {.meadow = clamp01(0.2f + 0.7f * landNoise(ground + 500.f, 110)) * (1 - shore),
            .dirt = std::max({shore, bog, 0.5f * inverseLerp(0.3f, 0.7f, landNoise(ground - 800.f, 40))}),
            .rock = inverseLerp(25, 36, slopeDegrees),
            .shade = wild * 0.45f + bog * 0.35f};
}

/// The lake is water to drive into; the river is drawn only, but for its ford.
/// Foam where the lake and the river meet their banks.
void addShores(Object& map, const Terrain& land) {
    constexpr float lakeSpacing = 3; // Metres of shore between two probes.
    constexpr float riverSpacing = 5;
    std::vector<ShoreProbe> lake;
    const Vec2 middle(lakeCenter.x, lakeCenter.z);
    // A shore of about 1068 m at 3 m a probe gives 356 of them; rounding to a whole number keeps
    // them evenly spread right round.
    const int around = roundToInt(2 * pi * lakeRadius / lakeSpacing);
    for (int i = 0; i < around; ++i) {
        const float angle = 2 * pi * static_cast<float>(i) / static_cast<float>(around);
        const Vec2 outwards(std::cos(angle), std::sin(angle));
        // Starts 119 m from the centre, well out in the water, and points outwards to the bank.
        lake.push_back({middle + outwards * (lakeRadius * 0.7f), outwards});
    }
    addShoreline(map, land, lake, waterLevel, true);
    for (const float side : {-1.f, 1.f}) {
        std::vector<ShoreProbe> bank;
        for (float along = 0; along < river().length(); along += riverSpacing) {
            const Place at = river().at(along);
            // A step of one metre to the side gives the direction across the river, left bank
            // first. Its height is dropped before it is normalized, as probes work on the ground.
            const Vec3 right = at.moved({side, 0, 0}).position - at.position;
            bank.push_back({{at.position.x, at.position.z}, normalized(Vec2(right.x, right.z))});
        }
        addShoreline(map, land, bank, waterLevel, false);
    }
}

void addLakeAndRiver(Object& map, const Ford& ford) {
    constexpr float lakeDepth = 10; // Down past the deepest of the bed.
    constexpr float fordReach = 16; // Metres of water each way from the ford.
    // The sheet of water is a square that reaches 25 m past the lake's radius, because the shore
    // lies where the land rises through the water level and not on an exact circle.
    const float lakeReach = lakeRadius + 25;
    addWater(map, {Vec2(lakeCenter.x, lakeCenter.z) - lakeReach, Vec2(lakeCenter.x, lakeCenter.z) + lakeReach},
             waterLevel, lakeDepth, river().points());
    const Vec2 fordGround(ford.point.x, ford.point.z);
    // A square of real water, 32 m across, over the lowered road. Elsewhere the river is only the
    // flat strip below.
    addWater(map, {fordGround - fordReach, fordGround + fordReach}, waterLevel, 1.5f, river().points());

    constexpr Color water = Color::hex(0x2C5F73);
    constexpr float reach = 3;     // Metres of water under the banks.
    constexpr float below = 0.04f; // So that the patches of real water lie over it.
    // A strip 24 m wide at a height of -1.04. Its outer 3 m on each side run into the banks, which
    // hide its edges.
    const Outline across{{-riverHalfWidth - reach, waterLevel - below}, {riverHalfWidth + reach, waterLevel - below}};
    addFlatScenery(map, "River",
                   madeOf(Stuff::Glazing, water, sweep(across, river().points(), {.section = Ends::Open})));
}

void addBog(Object& map, Object& props) {
    constexpr float mudSize = 60;
    addMudPatch(map, {{bogCenter.x, bogHeight, bogCenter.y}}, Vec2(mudSize));
    // Three crates in a row, 4 m past the edge of the mud. At 34 m from the centre they still
    // stand on the level part, where bogHeight is the ground.
    for (int i = 0; i < 3; ++i)
        addCrate(props, {{bogCenter.x + mudSize / 2 + 4, bogHeight, bogCenter.y - 1 + 1.f * i}});
    addSignboard(map, {{bogCenter.x + bogRadius + 6, bogHeight, bogCenter.y + 10}, -90}, {4, 1.2f}, "MUD BOG",
                 Color::hex(0x6B4A2B));
}

using Call = game::coDriverPoint::typeAction;

/// A call for a bend by how far the stage turns over the stretch after it, sharpest first.
struct BendCall {
    float degrees;
    Call left, right;
};
// Must stay sorted from sharpest to gentlest, as callFor takes the first entry that the turn
// reaches.
constexpr BendCall bendCalls[] = {
    {110, Call::hairpinLeft, Call::hairpinRight}, {80, Call::oneLeft, Call::oneRight},
    {60, Call::twoLeft, Call::twoRight},          {45, Call::threeLeft, Call::threeRight},
    {32, Call::fourLeft, Call::fourRight},        {22, Call::fiveLeft, Call::fiveRight},
    {14, Call::sixLeft, Call::sixRight},
};

// A negative turn is to the left. For example, -50 degrees misses 110, 80 and 60 but reaches 45,
// which gives threeLeft; a turn of less than 14 degrees gets no call.
std::optional<Call> callFor(float turnDegrees) {
    for (const BendCall& call : bendCalls)
        if (std::abs(turnDegrees) >= call.degrees)
            return turnDegrees < 0 ? call.left : call.right;
    return std::nullopt;
}

void addCallPoint(Object& calls, const Place& place, Call call) {
    Object& point = calls.addChild("Co-driver point");
    point.setLayer(game::layers::triggers);
    point.transform().setPose(place.pose());
    // A box 14 m wide, 3 m past each edge of the stage, so that a car running wide still sets it
    // off. It reaches from 0.5 m under the road to 4.5 m over it.
    point.add<BoxCollider>(Vec3(stageWidth + 6, 5, 3), Vec3(0, 2, 0)).setTrigger(true);
    point.add<game::coDriverPoint>().act = call;
}

/// The co-driver calls each bend some way before it, the ford and the finish.
Object& addPaceNotes(const Route& way, const Ford& ford) {
    constexpr float step = 5;     // Metres.
    constexpr float warning = 55; // Metres from a call to its bend.
    constexpr float bendLength = 50;
    constexpr float leastGap = 90; // Metres between two calls.
    Object& calls = Object::create("Pace notes");
    // Minus infinity lets the first bend be called however early it comes.
    float lastCall = -infinity;
    // The last sample looked at lies 100 m past the call, so stopping 120 m before the end keeps
    // it on the route.
    for (float along = 60; along < way.length() - 120; along += step) {
        float turn = 0;
        // Adds up ten samples over the 50 m that begin 55 m ahead. A steady bend of 1 degree a
        // metre comes to 50 degrees. Bends to opposite sides cancel out, so a quick left and right
        // may get no call.
        for (float d = 0; d < bendLength; d += step)
            turn += way.bendAt(along + warning + d) * step;
        const auto call = callFor(turn);
        // Bends are not called within 90 m of the ford, which has a call of its own below. A spot
        // passed over leaves lastCall as it was, so the next one is tried 5 m on.
        if (!call || along - lastCall < leastGap || std::abs(along - ford.along) < leastGap)
            continue;
        addCallPoint(calls, way.at(along), *call);
        lastCall = along;
    }
    addCallPoint(calls, way.at(ford.along - 70), Call::toWaterSplash);
    addCallPoint(calls, way.at(way.length() - 30), Call::finish);
    return calls;
}

/// How far the car is from the gate, in metres, written over it.
void addDistanceLabel(Object& gate, float height) {
    constexpr Vec2 size{300, 100};
    constexpr float metresPerUnit = 0.025f; // Big enough to read from the last bend.
    Object& sign = gate.addChild("Distance");
    sign.transform().setLocalPosition({0, height, 0});
    // At this scale the 300 by 100 units make a board 7.5 m wide and 2.5 m high.
    const Box board = worldScreen(sign, size, metresPerUnit);
    auto& label = sign.add<game::CheckpointDistanceText>();
    label._canvas = sign.require<Canvas>();
    label._text = board.hudText("", 96, Livery::orange);
}

/// A gate across the stage that is gone once the car has passed, with an arrow over it that fades in from afar.
void addCheckpoint(Object& gates, const Place& place) {
    constexpr float arrowWidth = 2.4f;
    constexpr float arrowHeight = 4.5f;
    Object& gate = gates.addChild("Checkpoint");
    gate.setLayer(game::layers::triggers);
    gate.transform().setPose(place.pose());
    gate.add<BoxCollider>(Vec3(stageWidth + 4, 5, 2), Vec3(0, 2.5f, 0)).setTrigger(true);
    gate.add<game::checkPoint>();
    Object& arrow = gate.addChild("Arrow");
    // The gate faces along the stage; the half turn makes the arrow face the cars that come
    // towards it.
    arrow.transform().setLocalPose({{0, arrowHeight, 0}, fromEuler(0, 180, 0)});
    auto& sprite = arrow.add<SpriteRenderer>();
    sprite.setSprite(iconSprite("arrow_downward"), arrowWidth);
    sprite.tint = Livery::orange;
    gate.add<game::checkpointAlpha>();
    addDistanceLabel(gate, arrowHeight + arrowWidth);
}

Object& addCheckpoints(const Route& way) {
    constexpr float spacing = 600; // Metres.
    Object& gates = Object::create("Checkpoints");
    // The last gate stands more than 300 m before the end. On a stage of 2000 m there would be
    // gates at 600 and 1200, but none at 1800.
    for (float along = spacing; along < way.length() - spacing / 2; along += spacing)
        addCheckpoint(gates, way.at(along));
    // The parent is returned so that the start button can switch its gates on again.
    return gates;
}

/// Six red lamps on a board by the stage past its start line, facing the car that waits there, which the countdown
/// lights. Its button starts the lights, and brings back the calls and gates that the last run used up.
void addStartLights(Object& map, const Place& start, std::initializer_list<Object*> usedUp) {
    constexpr int lampCount = 6;
    constexpr float spacing = 0.55f;
    constexpr float height = 2.4f;
    // On the left and low, as the camera behind the waiting car sees it: under the toolbar and clear of the readings
    // and the dial, which the right of the sky holds.
    const Place board = start.moved({-stageWidth / 2 - 1.5f, 0, 12});
    addScenery(
        map, "Start lights",
        madeOf(Stuff::Paint, Livery::black, block({lampCount * spacing + 0.4f, 0.8f, 0.3f}, {0, height - 0.4f, 0}))
            .add(madeOf(Stuff::Steel, Livery::grey, block({0.15f, height - 0.4f, 0.15f}))),
        board);
    auto& lights = Object::create("Rally start").add<game::startLightsRally>();
    lights.coDriverObjects = rallySigns();
    auto lit = Material::create("unlit", Color::hex(0xFF2A1A));
    const SceneryModel lamp(madeOf(Stuff::Paint, Color::white, sphere(0.2f, 10)));
    for (int i = 0; i < lampCount; ++i) {
        Object& light = Object::create("Start lamp");
        // Centred on the board: the six lamps run from -1.375 m to 1.375 m. They sit 0.2 m towards
        // the waiting car, in front of the board's face at 0.15 m.
        light.transform().setPose(board.moved({(i - (lampCount - 1) / 2.f) * spacing, height, -0.2f}).pose());
        lamp.addTo(light).setMaterial(lit);
        // Dark until the countdown lights it. The lamps are not children of the map, whose scenery
        // is batched, as each has to be switched by itself.
        light.setActive(false);
        lights.lights.push_back(light);
    }
    // On the left below the HUD's feature buttons, clear of the notices and passing messages in the middle; only at the
    // start, where the lights can be seen.
    const auto button =
        screen("Stage start").primaryButton("START STAGE", "flag").at(Anchor::Left, {Theme::margin, -100});
    Object& reach = addPlaced(map, "Stage start reach", start);
    reach.add<game::ShownNearCar>().shown = button.object();
    button->clicked.add(&lights, &game::startLightsRally::startCounter);
    // The list of pointers lasts only for this call, so the handler keeps its own copy as
    // references. A group that is gone by the time of the click is skipped.
    button->clicked.add([groups = std::vector<Ref<Object>>(usedUp.begin(), usedUp.end())] {
        for (const Ref<Object>& group : groups)
            if (group)
                for (Transform* point : group->transform().children())
                    point->object().setActive(true);
    });
}

// Must run before the land is drawn, since it makes room for the road. It also adds to the respawn
// points, so the gameplay can be set up only after it.
void addStage(Object& map, Object& props, Terrain& land, const Ford& ford, std::vector<Pose>& respawns) {
    const Route way = fordedStage(ford);
    addRoad(map, way,
            {.width = stageWidth,
             .edgeLines = false,
             .centerLine = CenterLine::None,
             .surface = Stuff::Gravel,
             .ground = Ground::Dirt});
    land.makeRoomFor(way, stageWidth);
    for (float along = 100; along < way.length(); along += 180)
        respawns.push_back(way.at(along).moved({0, 0.15f, 0}).pose());

    const Place start = stageStart();
    // Lifted 2 cm off the road, so that the two surfaces do not flicker through each other.
    addMarking(map, chequers({7, 2}, 1), start.moved({0, 0.02f, 0}));
    addGantry(map, start.moved({0, 0, 6}), stageWidth + 6, "NORTHWOODS RALLY");
    // One barrier on each side, 1.2 m off the road, from 30 m to 2 m behind the start line. The
    // waiting car stands between them.
    for (const float side : {-1.f, 1.f})
        addBarrier(map, Route::straight(start.moved({side * (stageWidth / 2 + 1.2f), 0, -30}), 28), Livery::blue);
    // Straw-bale stand-ins of crates and cones mark the fast bends.
    for (float along = 300; along < way.length(); along += 420) {
        // Taken at a fixed distance and not from the route's curvature; the four crates stand in a
        // row off the right edge.
        const Place bend = way.at(along);
        for (int i = 0; i < 4; ++i)
            addCrate(props, bend.moved({stageWidth / 2 + 1.5f, 0, 1.1f * i}));
    }
    // Seven cones, from 10 m to 58 m before the ford, just inside the right edge.
    for (float along = 10; along < 60; along += 8)
        addCone(props, way.at(ford.along - along, stageWidth / 2 - 0.5f));
    addSignboard(map, way.at(ford.along - 80, stageWidth / 2 + 3), {4, 1.2f}, "FORD", Livery::yellow);
    addStartLights(map, start, {&addPaceNotes(way, ford), &addCheckpoints(way)});
}

void addCarPark(Object& map, Object& props, Terrain& land) {
    const Rect lot{{430, 40}, {500, 100}};
    // The third of the starts stands on this paving with its height written out as 2.5, so change
    // the two together.
    constexpr float lotHeight = 2.5f;
    addPavedArea(map, edgeOf(lot, 4, lotHeight), Stuff::Slabs);
    land.makeRoomFor(lot, lotHeight);
    // At the lot's far end, its doors and name to the cars.
    addHangar(map, {{465, lotHeight, 84}}, {26, 6, 16}, Color::hex(0x7A3B2B), "BAIT & TACKLE");
    for (int i = 0; i < 3; ++i)
        addBarrel(props, {{440 + 1.f * i, lotHeight, 60}}, Livery::blue);
    for (const float z : {50.f, 75.f})
        addLampPost(map, {{432, lotHeight, z}, 90});
}

// Scatters by trial: each try picks a spot at random and gives it up if it is unfit, so far fewer
// trees stand than tries are made. Clearance is measured from what made room in the land, so all
// of that must be done before.
void plantForest(Object& map, const Terrain& land, Random& random) {
    for (int i = 0; i < 6500; ++i) {
        const Vec2 ground(random.range(drivable.min.x - 150, drivable.max.x + 150),
                          random.range(drivable.min.y - 150, drivable.max.y + 150));
        const Vec3 foot = land.surfaceAt(ground);
        const float clearance = land.clearanceAt(ground);
        // Keeps trees 9 m from roads and paving, off ground lower than 0, and 8 m clear of the
        // bog's level part.
        if (clearance < 9 || foot.y < waterLevel + 1 || distance(ground, bogCenter) < bogRadius + 8)
            continue;
        // Noise makes thickets and glades: a fit spot gets a tree with a chance of 25 % in the
        // thinnest places and 85 % in the thickest.
        const float thick = inverseLerp(-0.3f, 0.3f, landNoise(ground + 1200.f, 160, 2));
        if (random.value() > 0.25f + 0.6f * thick)
            continue;
        const TreeKind kind = random.value() < 0.75f ? TreeKind::Spruce : TreeKind::Poplar;
        addTree(map, {foot, random.range(0.f, 360.f)}, kind, random.range(0.9f, 1.5f),
                {random.range(0.75f, 0.95f), random.range(0.85f, 1.f), random.range(0.7f, 0.9f)});
    }
    for (int i = 0; i < 90; ++i) {
        const Vec2 ground(random.range(drivable.min.x, drivable.max.x), random.range(drivable.min.y, drivable.max.y));
        if (land.clearanceAt(ground) > 12)
            addRock(map, {land.surfaceAt(ground), random.range(0.f, 360.f)}, random.range(1.5f, 4.f), random.next());
    }
}

} // namespace

Place stageStart() {
    return stage().at(20);
}

// Worked out at program start, before any scene is built. That works because river() and stage()
// make their routes when first asked. The order is the one promised in the header.
const std::array<Place, 4> starts = [] {
    const Ford ford = findFord();
    return std::array<Place, 4>{{
        stageStart().moved({0, 0, -8}),
        stage().at(ford.along - 110),
        {{465, 2.5f, 48}, 0},
        {{bogCenter.x + bogRadius + 25, naturalHeight(bogCenter + Vec2(bogRadius + 25, 0)), bogCenter.y}, -90},
    }};
}();

game::gameplayManager& buildWoods(const WoodsAddition& addition) {
    constexpr float batchSize = 200; // Metres.
    GameplaySetting setting{.sunBearing = 200, .fog = Fog{.start = 40, .end = 1400}};
    // The four starts come first in the list of respawn points; addStage puts those along the road
    // after them.
    for (const Place& start : starts)
        setting.respawnPoints.push_back(start.pose());

    Object& scenery = Object::create("Scenery");
    Object& props = Object::create("Props");
    Rect detailed{{-450, -200}, {620, 680}};
    // An empty rectangle is left out, so it cannot stretch the finely drawn part. Otherwise the
    // two are joined into one that holds both.
    if (addition.detailed.size().x > 0)
        detailed = {glm::min(detailed.min, addition.detailed.min), glm::max(detailed.max, addition.detailed.max)};
    Terrain land({.extent = {{-2500, -2500}, {2600, 2600}}, .detailed = detailed, .fineCell = 9, .coarseCell = 70},
                 &naturalHeight);
    const Ford ford = findFord();
    addStage(scenery, props, land, ford, setting.respawnPoints);
    addCarPark(scenery, props, land);
    if (addition.lay)
        addition.lay(scenery, land);
    // From here on the land is drawn, so nothing may make room in it any more.
    land.addTo(scenery, woods, [&](Vec3 point, float slope) { return coverAt(land, point, slope); });
    addLakeAndRiver(scenery, ford);
    addShores(scenery, land);
    addBog(scenery, props);
    addBoundary(scenery, drivable);
    // A fixed seed repeats the same draws for each build of the scene. One draw more or less in
    // plantForest shifts all the trees and rocks after it.
    Random random(23);
    plantForest(scenery, land, random);
    // Comes after all that goes into the scenery. The props have a root of their own and stay out
    // of the batches.
    batchStatic(scenery, batchSize);
    game::gameplayManager& hub = addGameplay(setting);
    addWeather(hub, {.clouds = 300});
    return hub;
}

void build() {
    buildWoods({});
}

} // namespace content::michigan
