/*
 * Times drawing a full road scene offscreen at each of three quality levels. The scene is made in
 * code from a hilly ground, a road, 700 trees, 200 barriers and a car, with fixed seeds so that
 * runs can be compared. DrawRoadScene opens the window, starts the graphics and sets the quality
 * before it builds the scene, then draws one frame untimed and the rest timed.
 */
#include "content/meshes/shapes.hpp"
#include "content/textures/noise.hpp"
#include "content/textures/painter.hpp"
#include "engine/core/runtime.hpp"
#include "engine/math/random.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;
using namespace content;

std::shared_ptr<Texture> mottled(Color dark, Color light) {
    const FractalNoise noise{.cells = {8, 8}, .octaves = 5, .roughness = 0.8f};
    return std::make_shared<Texture>(shadedImage(256, 256, [&](Vec2 uv) { return lerp(dark, light, noise(uv)); }));
}

// Flat within 25 of the road's middle, then rising over the next 250 towards 70 times the noise.
// At x = 150 the blend is halfway, (150 - 25) / 250 = 0.5, which gives 35 times the noise.
float groundHeight(float x, float z) {
    return smoothStep(0, 70, (std::abs(x) - 25) / 250) * noise(x / 130 + 9, z / 130 + 9);
}

Object& place(const char* name, Vec3 position, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    Object& object = Object::create(name);
    object.transform().setPosition(position);
    addMesh(object, std::move(mesh), std::move(material));
    return object;
}

void buildGround() {
    const auto material = Material::create("terrain");
    material->setMainTexture(mottled(Color::hex(0x35591F), Color::hex(0x86A548)));
    material->setTexture("_Layer1", mottled(Color::hex(0x6F5F48), Color::hex(0xB5A483)));
    MeshBuilder ground = heightGrid({{-500, -200}, {500, 800}}, {110, 110}, &groundHeight);
    // Red grows with the slope: level ground gives (0.96 - 1) * 12, clamped to 0, a normal with y
    // = 0.9 gives 0.72, and below about 0.877 it is 1.
    for (MeshBuilder::Vertex& vertex : ground.vertices)
        vertex.color = {clamp01((0.96f - vertex.normal.y) * 12), 0, 0};
    // Slightly below the road, which lies at 0, so the two surfaces do not flicker through each
    // other.
    place("Ground", {0, -0.03f, 0}, ground.build(), material);

    const auto asphalt = Material::lit(Color::white, 0.2f);
    asphalt->setMainTexture(mottled(Color::hex(0x45464A), Color::hex(0x67686C)))
        .setTextureScale("_MainTex", Vec2(0.5f));
    // 1000 long and centred on z = 300, so it runs from -200 to 800 like the ground.
    place("Road", {0, 0, 300}, plane({11, 1000}).build(), asphalt);
}

void buildScenery() {
    Random random(7);
    MeshBuilder tree = cylinder(0.2f, 2, 6).move({0, 1, 0}).tint(Color::hex(0x5B4330));
    // Higher cones are narrower: 3 - 3 * 0.3 = 2.1 at the bottom and 3 - 6.2 * 0.3 = 1.14 at the
    // top.
    for (const float height : {3.f, 4.6f, 6.2f})
        tree.add(cone(3 - height * 0.3f, 0, 3, 12).move({0, height, 0}).tint(Color::hex(0x3C6E35)));
    // One mesh and one material serve all the trees, in contrast to the barriers below.
    const auto treeMesh = tree.build();
    const auto plain = Material::lit(Color::white, 0.1f);
    for (int i = 0; i < 700; ++i) {
        const float x = random.range(10.f, 200.f) * (i % 2 ? 1 : -1), z = random.range(-30.f, 450.f);
        // Sunk by 0.3, so that the foot of the trunk does not hang in the air on a slope.
        place("Tree", {x, groundHeight(x, z) - 0.3f, z}, treeMesh, plain);
    }
    // Each with a mesh and a material of its own, so each is a draw call.
    for (int i = 0; i < 200; ++i)
        place("Barrier", {i % 2 ? 6.5f : -6.5f, 0.4f, i * 1.6f - 20}, roundedBox({0.5f, 0.8f, 3}, 0.1f).build(),
              Material::lit(i / 2 % 2 ? Color::hex(0xD8D8D4) : Color::hex(0xC8352B), 0.4f));
}

void buildCar() {
    const auto paint = Material::create("car_paint", Color::hex(0x1558C8));
    place("Body", {0, 0.6f, 0}, roundedBox({1.8f, 0.66f, 4.3f}, 0.3f, 8).build(), paint);
    place("Cabin", {0, 0.85f, -0.2f}, sphere(1, 48).scale({0.76f, 0.6f, 1.35f}).fitUvs().build(),
          Material::create("glass", Color::hex(0x0D141A)));
    place("Seat", {0, 1, -0.3f}, roundedBox({0.9f, 0.4f, 0.2f}, 0.08f).build(), Material::lit(Color::hex(0xA06A3A)));
    // Turned so that the axle runs along x, the direction in which the hub below is flattened to
    // half.
    const auto tyre = torus(0.25f, 0.11f, 32, 16).turn({0, 0, 90}).build();
    const auto hub = sphere(0.2f, 24).scale({0.5f, 1, 1}).build();
    // The corners hold just signs for x and z; y stays 1 because it is multiplied by the height of
    // the axle. The first one gives a tyre at (-0.88, 0.35, -1.35).
    for (const Vec3 corner : {Vec3(-1, 1, -1), Vec3(1, 1, -1), Vec3(-1, 1, 1), Vec3(1, 1, 1)}) {
        place("Tyre", corner * Vec3(0.88f, 0.35f, 1.35f), tyre, Material::lit(Color::hex(0x202022)));
        place("Hub", corner * Vec3(0.9f, 0.35f, 1.35f), hub, Material::lit(Color::hex(0xDDDDDD), 0.85f, 1));
    }
}

/// As much as a map may put in view, seen from behind a car.
Camera& buildRoadScene() {
    addDaylight(Object::create("Sun"));
    buildGround();
    buildScenery();
    buildCar();
    Camera& camera = Object::create("Camera").add<Camera>();
    camera.transform().setPosition({0, 2.2f, -6.5f});
    camera.transform().lookAt({0, 1.2f, 0});
    return camera;
}

/// The argument is the quality level.
void DrawRoadScene(benchmark::State& state) {
    Window window({.offscreen = true});
    Runtime runtime;
    const Graphics& graphics = Graphics::start();
    Quality::setLevel(state.range(0));
    buildRoadScene();
    const auto drawFrame = [&] {
        runtime.runFrame(0.02f);
        // Without this wait the loop would time handing over the frame rather than drawing it.
        graphics.waitUntilDrawn();
    };
    // Takes the work that only a first frame has, such as uploads, out of the timing.
    drawFrame();
    for (auto _ : state)
        drawFrame();
    // Read after the loop, so the counters describe a frame of the finished scene and not a sum.
    state.counters["drawCalls"] = graphics.stats().scene.drawCalls;
    state.counters["triangles"] = graphics.stats().scene.triangles;
}
BENCHMARK(DrawRoadScene)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace
