#include "content/maps/kit/mud.hpp"

#include "content/cars/made_once.hpp"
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
constexpr float triggerHeight = 2; // Metres.
constexpr Color mudColor = Color::hex(0x4C3D2E);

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

/// A grid that rises gently from its edges; its UVs are in metres.
MeshBuilder mudSurface(Vec2 size) {
    const Vec2i cells = glm::max(Vec2i(size / cell), Vec2i(2));
    const Rect area{-size / 2.f, size / 2.f};
    MeshBuilder surface = heightGrid(area, cells, [&](float x, float z) {
        const float edge = std::min(size.x / 2 - std::abs(x), size.y / 2 - std::abs(z));
        return proud * smoothStep(0, 1, inverseLerp(0, 1.6f, edge)) - 0.01f;
    });
    for (MeshBuilder::Vertex& vertex : surface.vertices)
        vertex.color = mudColor * 1.6f;
    return surface;
}

} // namespace

void addMudPatch(Object& map, const Place& place, Vec2 size) {
    Object& patch = map.addChild("Mud");
    patch.transform().setPose(place.pose());
    patch.tag = "mud";
    patch.setLayer(game::layers::triggers);
    MeshRenderer& renderer = addMesh(patch, mudSurface(size).build(), mudMaterial());
    renderer.castsShadows = false;
    renderer.material()->state.depthBias = 2;
    patch.add<BoxCollider>(Vec3(size.x, triggerHeight, size.y), Vec3(0, triggerHeight / 2 - 0.3f, 0)).setTrigger(true);
    patch.add<game::simulateDirt>();
}

} // namespace content
