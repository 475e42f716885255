#include "content/maps/kit/mud.hpp"

#include "content/cars/made_once.hpp"
#include "content/maps/kit/scenery.hpp"
#include "content/meshes/mesh_builder.hpp"
#include "content/meshes/shapes.hpp"
#include "content/textures/noise.hpp"
#include "content/textures/painter.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/damage/simulate_dirt.hpp"
#include "game/layers.hpp"

namespace content {

using namespace engine;

namespace {

constexpr float cell = 0.3f;       // Metres between the nodes: a rut is a few of them wide.
constexpr float proud = 0.16f;     // Metres above the ground in the middle, deeper than a rut.
constexpr float lip = 0.08f;       // Metres that its edge stands, so that a rut there does not reach the ground.
constexpr float footing = 0.06f;   // Metres that its edge reaches into the ground.
constexpr float triggerHeight = 2; // Metres.
constexpr float largestPiece = 10; // Metres across and ahead of one patch of mud.
/// Metres within which the ruts show. Beyond, a grid this many times coarser, which nothing ruts, stands in for it.
constexpr float rutsReach = 60;
constexpr int coarseness = 4;
constexpr Color mudColor = Color::hex(0x4C3D2E);
constexpr float wander = 1.6f;      // Metres at most by which its outline lies inside its rectangle.
constexpr float wanderWidth = 2.5f; // Metres from the rectangle's edge over which the mud is drawn in for that.

std::shared_ptr<Material> mudMaterial() {
    return madeOnce([] {
        const Image picture = shadedImage(256, 256, [](Vec2 uv) {
            const float clods = FractalNoise{.cells = {12, 12}, .octaves = 4, .roughness = 0.6f, .seed = 21}(uv);
            const float puddles = FractalNoise{.cells = {3, 3}, .octaves = 2, .seed = 22}(uv);
            const Color wet =
                lerp(Color::hex(0xA48A70), Color::hex(0x6E5E4E), smoothStep(0, 1, inverseLerp(0.55f, 0.7f, puddles)));
            return (wet * (0.75f + clods * 0.5f)).withAlpha(1);
        });
        auto material = Material::lit(Color::white, 0.55f);
        material->setMainTexture(std::make_shared<Texture>(picture)).setTextureScale("_MainTex", Vec2(0.25f));
        return material;
    });
}

float mudHeight(Vec2 at, Vec2 size) {
    const float edge = std::min(size.x / 2 - std::abs(at.x), size.y / 2 - std::abs(at.y));
    return lip + (proud - lip) * smoothStep(0, 1, inverseLerp(0, 1.6f, edge)) - 0.01f;
}

/// Where a point of the patch's rectangle lies on the mud, whose outline wanders as a puddle's does. It depends on the
/// point alone, so that the pieces of a patch still meet.
Vec2 wandered(Vec2 at, Vec2 size) {
    Vec2 moved = at;
    for (int axis = 0; axis < 2; ++axis) {
        const float fromEdge = size[axis] / 2 - std::abs(at[axis]);
        if (fromEdge >= wanderWidth)
            continue;
        const float along = at[1 - axis] + (at[axis] > 0 ? 37.f : 0.f) + 71.f * static_cast<float>(axis);
        const float depth = wander * (0.5f + 0.3f * std::sin(along * 0.83f) + 0.2f * std::sin(along * 0.31f + 1.7f));
        moved[axis] -= signOf(at[axis]) * depth * (1 - fromEdge / wanderWidth);
    }
    return moved;
}

/// A strip from the surface's edge into the ground, between two points of the edge.
void addEdge(MeshBuilder& surface, Vec2 from, Vec2 to, Vec2 outwards, Vec2 size, float step) {
    const int steps = std::max(1, static_cast<int>(distance(from, to) / step));
    const Vec3 normal(outwards.x, 0, outwards.y);
    const auto vertex = [&](Vec2 at, float y) {
        const Vec2 on = wandered(at, size);
        return surface.addVertex({.position = {on.x, y, on.y}, .normal = normal, .uv = at, .color = mudColor * 1.6f});
    };
    for (int i = 0; i < steps; ++i) {
        const Vec2 a = lerp(from, to, static_cast<float>(i) / steps);
        const Vec2 b = lerp(from, to, static_cast<float>(i + 1) / steps);
        const int topA = vertex(a, mudHeight(a, size));
        const int topB = vertex(b, mudHeight(b, size));
        const int footB = vertex(b, -footing);
        const int footA = vertex(a, -footing);
        const Vec3 facing = cross(Vec3(b.x - a.x, 0, b.y - a.y), Vec3(0, -1, 0));
        if (dot(facing, normal) > 0)
            surface.addQuad(topA, topB, footB, footA);
        else
            surface.addQuad(topB, topA, footA, footB);
    }
}

/// The part `area` of a patch `size` across, which rises gently from the patch's edges, in cells `step` metres across.
/// Its UVs are in metres, so that the pieces of a patch join.
MeshBuilder mudSurface(const Rect& area, Vec2 size, float step) {
    const Vec2i cells = glm::max(Vec2i(area.size() / step), Vec2i(2));
    MeshBuilder surface = heightGrid(area, cells, [&](float x, float z) { return mudHeight({x, z}, size); });
    for (MeshBuilder::Vertex& vertex : surface.vertices) {
        const Vec2 on = wandered({vertex.position.x, vertex.position.z}, size);
        vertex.position.x = on.x;
        vertex.position.z = on.y;
        vertex.color = mudColor * 1.6f;
    }
    const Vec2 half = size / 2.f;
    constexpr float onEdge = 1e-3f; // Metres.
    if (area.min.x < -half.x + onEdge)
        addEdge(surface, area.min, {area.min.x, area.max.y}, {-1, 0}, size, step);
    if (area.max.x > half.x - onEdge)
        addEdge(surface, {area.max.x, area.min.y}, area.max, {1, 0}, size, step);
    if (area.min.y < -half.y + onEdge)
        addEdge(surface, area.min, {area.max.x, area.min.y}, {0, -1}, size, step);
    if (area.max.y > half.y - onEdge)
        addEdge(surface, {area.min.x, area.max.y}, area.max, {0, 1}, size, step);
    return surface;
}

} // namespace

void addMudPatch(Object& map, const Place& place, Vec2 size) {
    // Every vertex is a node of its own, and a patch works only while the car is in it: a large patch is laid as
    // several, so that only the one under the car does any work.
    const Vec2i pieces = glm::max(Vec2i(glm::ceil(size / largestPiece)), Vec2i(1));
    const Vec2 piece = size / Vec2(pieces);
    for (int x = 0; x < pieces.x; ++x)
        for (int z = 0; z < pieces.y; ++z) {
            const Vec2 corner = -size / 2.f + piece * Vec2(x, z);
            const Vec2 middle = corner + piece / 2.f;
            Object& patch = map.addChild("Mud");
            patch.transform().setPose(place.moved({middle.x, 0, middle.y}).pose());
            patch.tag = "mud";
            patch.setLayer(game::layers::triggers);
            const auto surface = [&](float step) {
                return mudSurface({corner, corner + piece}, size, step).move({-middle.x, 0, -middle.y}).build();
            };
            MeshRenderer& renderer = addMesh(patch, surface(cell), mudMaterial());
            MeshRenderer& afar = addMesh(patch.addChild("From afar"), surface(cell * coarseness), mudMaterial());
            for (MeshRenderer* drawn : {&renderer, &afar}) {
                drawn->castsShadows = false;
                drawn->material()->state.depthBias = 2;
            }
            // Never merged: the ruts are made in this renderer's own mesh.
            addLevels(patch, rutsReach, renderer, afar, false);
            patch.add<BoxCollider>(Vec3(piece.x, triggerHeight, piece.y), Vec3(0, triggerHeight / 2 - 0.3f, 0))
                .setTrigger(true);
            patch.add<game::simulateDirt>();
        }
}

} // namespace content
