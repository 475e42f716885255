/*
 * Makes flat shapes for road paint and puts them on the map. Outlines are drawn as (right, ahead)
 * and laid down by `laidFlat`, while lines are swept along a route. `addMarking` gives any such
 * shape the shared marking material, whereas `addRoadText` draws its letters into a texture on a
 * single plane. Both lift their work by the same coat of paint, so that it does not fight with the
 * ground for depth.
 */
#include "content/maps/kit/markings.hpp"

#include "content/cars/made_once.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/text/paint_text.hpp"

namespace content {

using namespace engine;

namespace {

constexpr Vec3 coatOfPaint{0, 0.004f, 0};

// Keyed by the text alone, since colour and width go into the mesh. Anything else that the
// material comes to depend on must join the key.
std::shared_ptr<Material> letteringMaterial(const std::string& text) {
    return madeOnce(text, [&] {
        Image letters = textImage(text, {.typeface = Typeface::Display, .size = 96});
        auto material = Material::lit(Color::hex(0xEAEAEA), 0.1f);
        material->setMainTexture(std::make_shared<Texture>(std::move(letters)));
        // Repeating would let filtering bleed one edge of the picture into the opposite one.
        material->mainTexture()->wrap = Texture::Wrap::Clamp;
        material->state.blend = Blend::Alpha;
        material->state.depthBias = sceneryMaterial(Stuff::Marking)->state.depthBias;
        material->state.order = -10; // Under skid marks and smoke.
        return material;
    });
}

} // namespace

MeshBuilder laidFlat(const Outline& figure) {
    MeshBuilder shape = polygon(figure);
    // The figure's second coordinate becomes z, so (0.14, 0.1) lands at (0.14, 0, 0.1). The
    // normals must follow, or the paint would be lit as if it stood upright.
    for (MeshBuilder::Vertex& vertex : shape.vertices) {
        vertex.position = {vertex.position.x, 0, vertex.position.y};
        vertex.normal = Axis::up;
    }
    return shape;
}

MeshBuilder solidLine(const Route& route, float width, float offset) {
    // The section is a flat strip to one side of the route: width 0.2 at offset 3 covers 2.9 to
    // 3.1.
    return sweep({{offset - width / 2, 0}, {offset + width / 2, 0}}, route.points(),
                 {.section = Ends::Open, .path = route.ends()});
}

MeshBuilder dashedLine(const Route& route, float width, float offset) {
    constexpr float period = 10;
    constexpr float dashShare = 0.4f;
    // The period is stretched to fit a whole number of times, which spares the end a cut-off dash.
    // A route of 47 m gets 5 periods of 9.4 m, each a dash of 3.76 m and then a gap. Even a very
    // short route keeps one dash.
    const int count = std::max(1, roundToInt(route.length() / period));
    const float step = route.length() / count;
    MeshBuilder dashes;
    for (int i = 0; i < count; ++i)
        dashes.add(solidLine(route.stretch(i * step, (i + dashShare) * step), width, offset));
    return dashes;
}

MeshBuilder arrow(float length) {
    // One unit long and centred, so `length` scales it directly: at 5 m the shaft is 0.4 m wide
    // and the head 1.4 m.
    const Outline figure{{-0.04f, -0.5f}, {0.04f, -0.5f}, {0.04f, 0.1f}, {0.14f, 0.1f},
                         {0, 0.5f},       {-0.14f, 0.1f}, {-0.04f, 0.1f}};
    return laidFlat(figure).scale({length, 1, length});
}

MeshBuilder chevron(float width) {
    const Outline figure{{-0.5f, -0.3f}, {0, 0.05f}, {0.5f, -0.3f}, {0.5f, -0.05f}, {0, 0.3f}, {-0.5f, -0.05f}};
    return laidFlat(figure).scale({width, 1, width});
}

MeshBuilder chequers(Vec2i count, float squareSize) {
    MeshBuilder band;
    for (int row = 0; row < count.y; ++row)
        for (int column = row % 2; column < count.x; column += 2)
            band.add(laidFlat(rectangle(Vec2(squareSize), (Vec2(column, row) - Vec2(count - 1) / 2.f) * squareSize)));
    return band;
}

MeshBuilder crashTarget(float radius) {
    constexpr int steps = 8;
    // A pie slice: the centre, then nine points along the arc from 0 to 90 degrees. Four turned
    // copies meet at their edges without overlapping.
    Outline quarter{{0, 0}};
    for (int i = 0; i <= steps; ++i)
        quarter.push_back(radius * Vec2(std::cos(pi / 2 * i / steps), std::sin(pi / 2 * i / steps)));
    MeshBuilder target;
    for (int i = 0; i < 4; ++i)
        target.add(laidFlat(quarter).turn({0, 90.f * i, 0}).tint(i % 2 ? Livery::black : Livery::yellow));
    return target;
}

void addMarking(Object& map, MeshBuilder shape, const Place& place, Color color) {
    addFlatScenery(map, "Marking", madeOf(Stuff::Marking, color, std::move(shape)), place.moved(coatOfPaint));
}

void addRoadText(Object& map, std::string_view text, const Place& place, float width, Color color) {
    constexpr float drawnOut = 2.4f;
    constexpr float legibleWithin = 140; // Metres.
    const auto material = letteringMaterial(std::string(text));
    const Vec2 texels(material->mainTexture()->size());
    // Keeps the picture's proportions, then stretches them: a 400 by 100 picture at width 4 would
    // be 1 m long and becomes 2.4 m.
    const Vec2 size(width, width * texels.y / texels.x * drawnOut);

    Object& object = addPlaced(map, "Road text", place.moved(coatOfPaint));
    MeshRenderer& renderer = addMesh(object, plane(size).fitUvs().tint(color).build(), material);
    // The group's only level, with no coarser mesh to take over beyond it.
    object.add<LodGroup>().addLevel(legibleWithin, {&renderer});
}

} // namespace content
