/*
 * Lays roads, paved areas, lawns, kerbs, barriers and guard rails along a `Route` and hangs them
 * below `map` as scenery. Strips are cross-sections, x to the right of the route and y up, swept
 * along its points; floors fill a closed route. What wheels roll on goes through `addPaving`,
 * whose mesh collider comes from the drawn shape, while barriers and rails get straight boxes from
 * `addBarrierCollider`. `forEachPiece` does the cutting, and as its pieces are routes themselves
 * it can be nested, as the guard rail does.
 */
#include "content/maps/kit/roads.hpp"

#include "content/cars/driving_assets.hpp"
#include "content/maps/kit/markings.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace content {

using namespace engine;

namespace {

constexpr float vergeWidth = 2.4f;
constexpr float vergeTop = -0.01f;
// Deeper than `pavingHeight`, so that the outer edge is buried in the land: falling from -0.01 to
// -0.17 over 2.4 m, the verge passes -0.1 about 1.35 m out.
constexpr float vergeFoot = -0.17f;
constexpr float pieceLength = 200;     // A road is drawn in pieces, so that most of it can be culled.
constexpr float barrierDepth = 1;      // Of the collider: a fast car's nodes would pass through less.
constexpr float longestEdge = 30;      // Of a collider's triangles.
constexpr float railDetailReach = 120; // Metres within which a guard rail shows its posts and the folds of its rail.

MeshBuilder ribbon(const Outline& section, const Route& route, Stuff::Slot stuff) {
    return sweep(section, route.points(), {.section = Ends::Open, .path = route.ends()}).slot(stuff);
}

MeshBuilder leftVerge(const Route& route, float edge) {
    return ribbon({{-edge - vergeWidth, vergeFoot}, {-edge, vergeTop}}, route, Stuff::Gravel);
}

MeshBuilder roadSurface(const Route& route, float width, Stuff::Slot surface) {
    const float edge = width / 2;
    return ribbon({{-edge, 0}, {edge, 0}}, route, surface)
        .add(leftVerge(route, edge))
        .add(ribbon({{edge, vergeTop}, {edge + vergeWidth, vergeFoot}}, route, Stuff::Gravel));
}

void addPaving(Object& map, std::string name, const MeshBuilder& surface, Ground ground = Ground::Asphalt) {
    addFlatScenery(map, std::move(name), surface).add<MeshCollider>(surface.build()).material = groundMaterial(ground);
}

// Takes its height from the first point alone, so the edge must be level.
MeshBuilder floorInside(const Route& edge) {
    Outline figure;
    for (const Vec3 point : edge.points())
        figure.emplace_back(point.x, point.z);
    // The clockwise route becomes a counter-clockwise outline, the reverse of what `edgeOf` does.
    std::ranges::reverse(figure);
    return laidFlat(figure).move({0, edge.points().front().y, 0}).subdivide(longestEdge);
}

/// Calls `build` for each of the equal pieces, about `length` long, that the route falls into.
void forEachPiece(const Route& route, float length, FunctionRef<void(const Route& piece, int number)> build) {
    // Rounding stretches or shrinks the pieces rather than leave a stub: 450 m at 200 gives two of
    // 225 m, and 90 m gives 0, raised to 1.
    const int count = std::max(1, roundToInt(route.length() / length));
    for (int i = 0; i < count; ++i)
        build(route.stretch(route.length() * i / count, route.length() * (i + 1) / count), i);
}

// The box follows the chord between the piece's ends, so on a bend it strays from the route: 10 m
// on a 50 m radius is off by 0.25 m in the middle. Pieces must therefore be short. The box starts
// `sunk` below the route, and its top stays at `height`.
void addBarrierCollider(Object& barrier, const Route& piece, float height, float offset) {
    constexpr float sunk = 0.5f;
    const Vec3 from = piece.points().front();
    const Vec3 to = piece.points().back();
    Object& solid = barrier.addChild("Solid");
    solid.transform().setPose({(from + to) / 2.f, lookRotation(to - from)});
    addSolidBlock(solid, {barrierDepth, height + sunk, distance(from, to)}, {offset, -sunk, 0});
}

} // namespace

void addRoad(Object& map, const Route& route, const RoadStyle& style) {
    constexpr float lineWidth = 0.2f;
    constexpr float lineInset = 0.45f;
    addPaving(map, "Road", roadSurface(route, style.width, style.surface), style.ground);
    forEachPiece(route, pieceLength, [&](const Route& piece, int) {
        MeshBuilder lines;
        if (style.edgeLines)
            for (const float side : {-1.f, 1.f})
                lines.add(solidLine(piece, lineWidth, side * (style.width / 2 - lineInset)));
        if (style.centerLine == CenterLine::Dashed)
            lines.add(dashedLine(piece, lineWidth));
        // Without lines, as on a dirt track, no empty object is made.
        if (!lines.faces.empty())
            addMarking(map, lines);
    });
}

void addPavedArea(Object& map, const Route& edge, Stuff::Slot surface) {
    // Left of a clockwise edge is outside, so the verge slopes away from the floor. `slot` comes
    // before `add`, so that the verge keeps its gravel.
    addPaving(map, "Paving", floorInside(edge).slot(surface).add(leftVerge(edge, 0)));
}

void addLawn(Object& map, const Rect& area) {
    constexpr float height = 0.06f;
    const Route edge = edgeOf(area, 3);
    MeshBuilder lawn = floorInside(edge).move({0, height, 0}).slot(Stuff::Lawn);
    // The concrete lies outside the area: it climbs 6 cm over its outer 0.25 m and runs level for
    // the inner 0.25 m. Wheels take it for grass too, since the lawn has one collider.
    lawn.add(ribbon({{-0.5f, 0}, {-0.25f, height}, {0, height}}, edge, Stuff::Concrete));
    addPaving(map, "Lawn", lawn, Ground::Grass);
}

Route edgeOf(const Rect& area, float cornerRadius, float height) {
    Path edge;
    for (const Vec2 corner : rounded(rectangle(area.size(), area.center()), cornerRadius, 5))
        edge.emplace_back(corner.x, height, corner.y);
    std::ranges::reverse(edge);
    return Route(std::move(edge), Ends::Closed);
}

void addKerb(Object& map, const Route& route) {
    constexpr float stoneLength = 2;
    const Outline section{{-0.6f, 0}, {-0.25f, 0.045f}, {0.25f, 0.045f}, {0.6f, 0}};
    MeshBuilder kerb;
    // The stones share one mesh and one collider; even numbers are red, so the row starts with
    // red.
    forEachPiece(route, stoneLength, [&](const Route& stone, int number) {
        kerb.add(ribbon(section, stone, Stuff::Marking).tint(number % 2 ? Livery::white : Livery::red));
    });
    addPaving(map, "Kerb", kerb);
}

void addBarrier(Object& map, const Route& route, Color color) {
    constexpr float blockLength = 4;
    constexpr float joint = 0.04f;
    constexpr float height = 1.05f;
    const Outline section{{-0.5f, -0.2f},  {0.5f, -0.2f},    {0.5f, 0.15f},  {0.33f, 0.4f},
                          {0.25f, height}, {-0.25f, height}, {-0.33f, 0.4f}, {-0.5f, 0.15f}};
    forEachPiece(route, blockLength, [&](const Route& piece, int number) {
        // Each block ends 4 cm short at both ends, which leaves 8 cm between neighbours. The
        // collider below still spans the full piece, so a car meets no such gap on a straight.
        const Path ends{piece.at(joint).position, piece.at(piece.length() - joint).position};
        const MeshBuilder shape = sweep(section, ends, {.creaseDegrees = 10});
        Object& barrier = addScenery(map, "Barrier", madeOf(Stuff::Concrete, number % 2 ? Color::white : color, shape));
        addBarrierCollider(barrier, piece, height, 0);
    });
}

void addGuardRail(Object& map, const Route& route, Side side) {
    constexpr float postSpacing = 5;
    constexpr float solidLength = 10;
    constexpr float height = 0.85f;
    // Points from the road to behind the rail, and mirrors the section, the posts and the collider
    // for the left side.
    const float away = static_cast<float>(side);
    const Outline section{{0, 0.5f}, {-0.06f * away, 0.58f}, {0, 0.66f}, {-0.06f * away, 0.74f}, {0, 0.82f}};
    const Outline plainSection{{0, 0.5f}, {-0.06f * away, 0.66f}, {0, 0.82f}};
    forEachPiece(route, pieceLength / 2, [&](const Route& piece, int) {
        MeshBuilder rail = madeOf(Stuff::Steel, Color::white, sweep(section, piece.points(), {.creaseDegrees = 10}));
        forEachPiece(piece, postSpacing, [&](const Route& span, int) {
            // The post reaches 0.4 m into the ground and ends at 0.8 m, just under the rail's top.
            // Each span plants only its first post; the next span brings the next.
            const MeshBuilder post = block({0.12f, 1.2f, 0.1f}, {0.08f * away, -0.4f, 0}).place(span.at(0).pose());
            rail.add(madeOf(Stuff::Steel, Livery::grey, post));
        });
        Object& object = addScenery(map, "Guard rail", rail);
        // From afar the posts are too thin to see.
        Object& afar =
            addScenery(object, "From afar",
                       madeOf(Stuff::Steel, Color::white, sweep(plainSection, piece.points(), {.creaseDegrees = 10})));
        addLevels(object, railDetailReach, object.require<MeshRenderer>(), afar.require<MeshRenderer>());
        forEachPiece(piece, solidLength, [&](const Route& span, int) {
            // Shifted by half its depth, the box has its front on the route and all its thickness
            // away from the road.
            addBarrierCollider(object, span, height, away * barrierDepth / 2);
        });
    });
}

} // namespace content
