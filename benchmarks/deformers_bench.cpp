#include "content/maps/kit/deformers.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/collider.hpp"
#include "game/damage/deformers/deform.hpp"
#include "game/damage/deformers/deform_ground.hpp"
#include "game/damage/deformers/deform_tire.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

constexpr float frame = 1 / 60.f; // Seconds.

/// A frame of the sand drift while a box the size of a car sits pressed into it.
void SandDriftFrame(benchmark::State& state) {
    Runtime runtime;
    game::DeformGround* drift = nullptr;
    assemble([&] {
        Object& map = Object::create("Map");
        drift = &content::addSandDrift(map, {});
        Object& car = Object::create("Car");
        car.transform().setPosition({0, 0.8f, 0});
        drift->boxes[0] = car.add<BoxCollider>(Vec3(1.9f, 1.3f, 4.6f));
    });
    runtime.runFrame(frame);
    drift->playerInside = true;
    for (auto _ : state)
        runtime.runFrame(frame);
}
BENCHMARK(SandDriftFrame)->Unit(benchmark::kMicrosecond);

/// A frame of a barrier of twelve soft tyres at rest on the ground.
void TyreBarrierFrame(benchmark::State& state) {
    Runtime runtime;
    assemble([&] {
        Object& map = Object::create("Map");
        Object::create("Ground").add<BoxCollider>(Vec3(40, 1, 40), Vec3(0, -0.5f, 0));
        content::addTyreBarrier(map, {}, 4);
    });
    for (int settle = 0; settle < 30; ++settle)
        runtime.runFrame(frame);
    for (auto _ : state)
        runtime.runFrame(frame);
}
BENCHMARK(TyreBarrierFrame)->Unit(benchmark::kMicrosecond);

/// A frame of the skip: its mesh follows its points, and its net is tested against its two blocks.
void SkipFrame(benchmark::State& state) {
    Runtime runtime;
    game::Deform* skip = nullptr;
    assemble([&] {
        Object& map = Object::create("Map");
        Object::create("Ground").add<BoxCollider>(Vec3(40, 1, 40), Vec3(0, -0.5f, 0));
        skip = &content::addDentableSkip(map, {});
    });
    for (int settle = 0; settle < 30; ++settle)
        runtime.runFrame(frame);
    if (state.range(0) == 0)
        skip->boxCol.clear();
    for (auto _ : state)
        runtime.runFrame(frame);
}
BENCHMARK(SkipFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// An empty scene's frame, to take away from the others.
void EmptyFrame(benchmark::State& state) {
    Runtime runtime;
    assemble([&] { Object::create("Ground").add<BoxCollider>(Vec3(40, 1, 40), Vec3(0, -0.5f, 0)); });
    runtime.runFrame(frame);
    for (auto _ : state)
        runtime.runFrame(frame);
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
