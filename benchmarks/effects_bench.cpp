/*
 * Times a frame of one particle system together with building its geometry for a camera, without
 * starting any graphics.
 */
#include "engine/core/runtime.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/particle_system.hpp"

#include <benchmark/benchmark.h>

namespace engine {
namespace {

/// Moving, sorting and meshing a steady plume; the drawing is not counted.
void smokeFrame(benchmark::State& state) {
    Runtime runtime;
    const Camera& camera = Object::create().add<Camera>();
    auto& smoke = Object::create().add<ParticleSystem>();
    smoke.transform().setPosition({0, 0, 20});
    smoke.maxParticles = static_cast<int>(state.range());
    // The argument sets both the cap and the rate: at 2000, a frame of 1/60 s asks for some 33 new
    // particles.
    smoke.emission.perSecond = static_cast<float>(state.range());
    smoke.life = {
        .drag = 1, .size = Curve::linear({{0, 1}, {1, 3}}), .color = Gradient::between(Color::white, Color::clear)};
    for (auto _ : state) {
        runtime.runFrame(1 / 60.f);
        benchmark::DoNotOptimize(smoke.geometry(camera.view()));
    }
}
BENCHMARK(smokeFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace engine
