/*
 * Lays the proving ground's straight, hill circuit and skid pad, with the links that join them to
 * the yard. Each surface is paved and also reported to the land through `makeRoomFor`, which the
 * later planting depends on; markings, rails and boards are then placed by distance along a
 * `Route` and offset to its side, positive to the right. The circuit's kerbs, rails and brake
 * zones are derived from its curve by `bendsOf`, so they follow when the curve is changed. Fixed
 * distances, such as that of its start line, do not.
 */
#include "content/maps/gridmap/grounds.hpp"
#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/markings.hpp"
#include "content/maps/kit/obstacles.hpp"
#include "content/maps/kit/props.hpp"
#include "content/maps/kit/roads.hpp"
#include "content/maps/kit/speed_markers.hpp"
#include "game/vehicles/car/driving_core.hpp"

#include <fmt/format.h>

namespace content::gridmap {

using namespace engine;

namespace {

constexpr float circuitWidth = 12;

/// A short, level road from the yard's edge to another part of the ground.
void addLink(Object& map, Terrain& land, const Place& start, float length, const std::string& sign) {
    constexpr float width = 12;
    const Route link = Route::straight(start, length);
    addRoad(map, link, {.width = width});
    land.makeRoomFor(link, width);
    addSignboard(map, start.moved({width / 2 + 4, 0, 4}), {5.4f, 1.3f}, sign);
}

// Room is made with a ring of half the radius and a band as wide as the radius, which together
// cover the whole disc: for 75 m, a ring at 37.5 m whose band reaches from 0 to 75 m.
void addRoundArea(Object& map, Terrain& land, Vec3 center, float radius) {
    addPavedArea(map, Route::ring(center, radius));
    land.makeRoomFor(Route::ring(center, radius / 2), radius);
}

void addStartLine(Object& map, const Place& place, float width, const std::string& title) {
    addMarking(map, chequers({roundToInt(width) - 1, 3}, 1), place);
    addGantry(map, place, width + 6, title);
}

void addDistanceBoards(Object& map, const Route& straight) {
    constexpr int spacing = 200;
    for (int metres = spacing; metres < straight.length(); metres += spacing) {
        for (const float side : {-1.f, 1.f})
            addSignboard(map, straight.at(metres, side * (straightWidth / 2 + 5)), {3.6f, 1.6f},
                         fmt::to_string(metres));
        addMarking(map, plane({straightWidth - 1.5f, 0.4f}), straight.at(metres));
    }
}

/// Rows of panes across the straight, to be driven through.
void addGlassWalls(Object& map, const Route& straight) {
    constexpr Vec2 pane{5.8f, 3.2f};
    // Centred on the road at -8.7, -2.9, 2.9 and 8.7 m, the four panes fill 23.2 m of its 24 m.
    constexpr int across = 4;
    for (const float metres : {700.f, 1500.f, 2300.f})
        for (int i = 0; i < across; ++i)
            addGlassPane(map, straight.at(metres, (i - (across - 1) / 2.f) * pane.x), pane);
}

constexpr float bendStep = 5; ///< Metres between two looks at how the circuit turns.

/// A stretch of the circuit that turns one way.
struct Bend {
    float from = 0; ///< Metres along the circuit.
    // Can lie past the circuit's end, by less than `bendStep`.
    float to = 0;
    float turn = 0; ///< 1 to the right, -1 to the left.
};

// Walks the circuit in steps of `bendStep` and joins neighbouring steps that turn the same way.
// 0.45 degrees a metre is a radius of about 127 m; anything wider counts as straight. The walk
// starts at distance 0, so a bend that runs through that point comes out as two, each measured
// against `shortest` by itself.
std::vector<Bend> bendsOf(const Route& circuit) {
    constexpr float leastBend = 0.45f; // Degrees a metre.
    constexpr float shortest = 25;
    const auto turnAt = [&](float distance) {
        const float bend = circuit.bendAt(distance);
        return std::abs(bend) < leastBend ? 0 : signOf(bend);
    };
    std::vector<Bend> bends;
    for (float from = 0, to = 0; from < circuit.length(); from = to) {
        const float turn = turnAt(from);
        for (to = from + bendStep; to < circuit.length() && turnAt(to) == turn;)
            to += bendStep;
        if (turn != 0 && to - from >= shortest)
            bends.push_back({from, to, turn});
    }
    return bends;
}

/// A kerb inside each bend, and a rail beyond the run-off outside it.
void dressBends(Object& map, const Route& circuit) {
    for (const Bend& bend : bendsOf(circuit)) {
        // For a bend to the right, `turn` is 1: the kerb lies at +6 m, the right edge, and the
        // rail at -9 m, on the left. The rail runs on for 20 m after the bend.
        addKerb(map, circuit.stretch(bend.from - bendStep, bend.to + bendStep, bend.turn * circuitWidth / 2));
        addGuardRail(map,
                     circuit.stretch(bend.from - bendStep, bend.to + 4 * bendStep, -bend.turn * (circuitWidth / 2 + 3)),
                     bend.turn > 0 ? Side::Left : Side::Right);
    }
}

/// km/h at which a car goes round there with a margin of grip.
float cornerSpeed(const Route& circuit, float distance) {
    constexpr float sideGrip = 7.8f;                                  // m/s²: 0.8 g.
    const float turn = std::abs(circuit.bendAt(distance)) * degToRad; // Radians a metre.
    // From v² / radius = grip, with the radius as 1 / `turn`. At 2 degrees a metre the radius is
    // about 29 m and the speed about 54 km/h. Where the road does not turn there is no limit, and
    // the caller's `min` brings infinity down to its own top speed.
    return turn > 0 ? std::sqrt(sideGrip / turn) * 3.6f : infinity;
}

/// The line that a computer driver would follow round the circuit: a waypoint every few metres with the speed for it,
/// and a zone to brake in before each bend that is slower than the road before it, down to the speed of its slowest
/// waypoint.
void addDrivingLine(Object& map, const Route& circuit) {
    constexpr float spacing = 20;        // Metres between waypoints.
    constexpr float brakeRoom = 40;      // Metres before a bend, at least, where the zone starts, at a waypoint.
    constexpr float straightSpeed = 100; // km/h, on the straights.
    const auto speedAt = [&](float distance) { return std::min(straightSpeed, cornerSpeed(circuit, distance)); };
    Object& line = map.addChild("Driving line");
    for (float distance = 0; distance < circuit.length(); distance += spacing)
        addPlaced(line, "Waypoint", circuit.at(distance)).add<game::QVL_Waypoint>().targetSpeed = speedAt(distance);
    for (const Bend& bend : bendsOf(circuit)) {
        float slowest = straightSpeed;
        // Begins at the first waypoint inside the bend. Bends are at least 25 m long and waypoints
        // 20 m apart, so there is one in each; with a wider spacing a bend could be missed and get
        // no zone.
        for (float distance = std::ceil(bend.from / spacing) * spacing; distance <= bend.to; distance += spacing)
            slowest = std::min(slowest, speedAt(distance));
        const float round = circuit.length();
        // Adding a lap keeps `fmod` from returning a negative distance for a bend close to the
        // start. Rounding down to a waypoint puts the zone 40 to 60 m ahead of the bend: one from
        // 130 m gives 90, then 80.
        const float before = std::floor(std::fmod(bend.from - brakeRoom + round, round) / spacing) * spacing;
        if (slowest < speedAt(before))
            addPlaced(line, "Brake zone", circuit.at(before)).add<game::QVL_AIBrakeZone>().targetSpeed = slowest;
    }
}

} // namespace

// The middle number of each point is its height. Distances along the circuit count from the first
// point, so a change to the points moves what is placed by distance, here and in
// `addSpeedCameras`, which builds the route anew.
Route circuitRoute() {
    return Route::curve({{150, 0, 40},   {150, 0, 90},   {150, 0, 150}, {140, 1, 225}, {70, 4, 280},
                         {40, 6, 350},   {90, 8, 415},   {180, 9, 410}, {250, 7, 350}, {330, 7, 365},
                         {400, 10, 430}, {475, 11, 400}, {490, 8, 310}, {440, 4, 220}, {445, 2, 130},
                         {400, 0, 60},   {320, 0, 70},   {260, 0, 45},  {215, 0, 34},  {172, 0, 22}},
                        Ends::Closed);
}

void addStraight(Object& map, Terrain& land, std::vector<Pose>& respawns) {
    constexpr float turningRadius = 45;
    constexpr float laneWidth = 8;
    const Route straight = Route::straight(straightStart, straightLength);
    addRoad(map, straight, {.width = straightWidth, .centerLine = CenterLine::None});
    land.makeRoomFor(straight, straightWidth);
    for (float from = 0; from < straightLength; from += 200) {
        const Route piece = straight.stretch(from, from + 200);
        addMarking(map, dashedLine(piece, 0.2f, -laneWidth / 2).add(dashedLine(piece, 0.2f, laneWidth / 2)));
        // Each faces the longer way.
        respawns.push_back(piece.at(100).moved({}, from < straightLength / 2 ? 0 : 180).pose());
    }
    addDistanceBoards(map, straight);
    addGlassWalls(map, straight);
    // On the side away from the yard, so the links can join the straight from the other.
    addGuardRail(map, straight.stretch(20, straightLength - 20, -straightWidth / 2 - 2), Side::Left);

    for (const Place& end : {straight.at(0).moved({}, 180), straight.at(straightLength)}) {
        // The disc overlaps the road by 4 m on the centre line. Its edge curves away, but at the
        // road's corners, 12 m out, it still overlaps by more than 2 m and leaves no gap.
        const Vec3 center = end.moved({0, 0, turningRadius - 4}).position;
        addRoundArea(map, land, center, turningRadius);
        addMarking(map, solidLine(Route::ring(center, 14), 0.4f), {}, Livery::yellow);
        addCrashWall(map, end.moved({0, 0, 2 * turningRadius - 12}), 36);
    }
    addStartLine(map, straight.at(45), straightWidth, "HIGH SPEED STRAIGHT");
    addStartLine(map, straight.at(straightLength - 45), straightWidth, "HIGH SPEED STRAIGHT");

    // From the yard's edge to the near edge of the straight: -80 + 130 - 12 = 38 m.
    const float gap = yardArea.min.x - straightStart.position.x - straightWidth / 2;
    for (const float z : {yardArea.min.y + 14, yardArea.max.y - 16})
        addLink(map, land, {{yardArea.min.x, 0, z}, -90}, gap, "STRAIGHT");
}

void addSpeedCameras(Object& map) {
    const Route circuit = circuitRoute();
    addSpeedMarker(map, circuit.at(40), circuitWidth, 90);
    addSpeedMarker(map, circuit.at(circuit.length() - 200), circuitWidth, 120);
}

void addCircuit(Object& map, Terrain& land, std::vector<Pose>& respawns) {
    const Route circuit = circuitRoute();
    addRoad(map, circuit, {.width = circuitWidth});
    land.makeRoomFor(circuit, circuitWidth);
    dressBends(map, circuit);
    addDrivingLine(map, circuit);
    for (float distance = 150; distance < circuit.length() - 100; distance += 150)
        respawns.push_back(circuit.at(distance).moved({0, 0.15f, 0}).pose());

    const Place line = circuit.at(85);
    addStartLine(map, line, circuitWidth, "HILL CIRCUIT");
    addGrandstand(map, line.moved({15, 0, 0}, 90), 48);
    // The two barriers leave 8 m free round the start line at 85 m, as they stand 9 m out, in line
    // with the side of its 18 m gantry.
    addBarrier(map, circuit.stretch(55, 81, 9));
    addBarrier(map, circuit.stretch(89, 115, 9));
    // Ends at x = 144.2, just over the circuit's edge at 144; the length has to change if the
    // circuit is moved there.
    addLink(map, land, {{yardArea.max.x, 0, 90}, 90}, 29.2f, "CIRCUIT");
}

void addSkidPad(Object& map, Object& props, Terrain& land) {
    addRoundArea(map, land, skidPadCenter, skidPadRadius);
    for (const float radius : {15.f, 30.f, 45.f, 60.f})
        addMarking(map, solidLine(Route::ring(skidPadCenter, radius), 0.35f), {},
                   radius == 45 ? Livery::yellow : Livery::white);
    addMarking(map, crashTarget(5), {skidPadCenter}, Color::white);

    // The way in, at the west, is left open.
    const Route edge = Route::ring(skidPadCenter, skidPadRadius);
    const float entrance = edge.length() * 0.75f;
    // Distances past the ring's length carry on round it, so this is one kerb round the pad with
    // 16 m left open at the way in, wider than the 12 m link.
    addKerb(map, edge.stretch(entrance + 8, entrance + edge.length() - 8, 0.4f));
    addBarrier(map, edge.stretch(edge.length() * 0.08f, edge.length() * 0.55f, -4), Livery::blue);
    // The half step puts the way in midway between two posts instead of at one.
    for (int i = 0; i < 12; ++i)
        addLampPost(map, edge.at(edge.length() * (i + 0.5f) / 12, -6).moved({}, 90));

    const Place link{{yardArea.max.x, 0, skidPadCenter.z}, 90};
    // The extra metre runs onto the pad, whose edge has curved back by about 0.24 m at the link's
    // corners.
    addLink(map, land, link, skidPadCenter.x - skidPadRadius - yardArea.max.x + 1, "SKID PAD");
    for (const float along : {16.f, 20.f, 24.f})
        for (const float side : {-5.f, 5.f})
            addCone(props, link.moved({side, 0, along}));
}

} // namespace content::gridmap
