#include "content/maps/gridmap/gridmap.hpp"

#include "content/maps/gameplay_scene.hpp"
#include "content/meshes/shapes.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace content::gridmap {

using namespace engine;

void build() {
    Object& ground = Object::create("Ground");
    const auto mesh = heightGrid({{-400, -1600}, {400, 1600}}, {20, 80}, [](float, float) { return 0.f; }).build();
    addMesh(ground, mesh, Material::lit(Color::hex(0x707276)));
    ground.add<MeshCollider>(mesh);

    const auto addWall = [](Vec3 center, Vec3 size) {
        Object& wall = Object::create("Wall");
        wall.transform().setPosition(center);
        addMesh(wall, box(size).build(), Material::lit(Color::hex(0xC9C6BE)));
        wall.add<BoxCollider>(size);
    };
    addWall(fullWall.position + Vec3(0, 2, 1), {14, 4, 2});
    addWall(offsetWall.position + Vec3(offsetWallEdge - 3.5f, 2, 1), {7, 4, 2});
    addWall(crashPole.position + Vec3(0, 2, 0.15f), {0.3f, 4, 0.3f});
    addGameplay();
}

} // namespace content::gridmap
