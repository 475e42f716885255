/*
 * Times a frame with no objects and one with 10,000 whose component does nothing. One frame runs
 * beforehand, to keep first-frame work out of the loop.
 */
#include "engine/core/object.hpp"
#include "engine/core/runtime.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

struct Idle : Component {};

void FrameWithIdleComponents(benchmark::State& state) {
    Runtime runtime;
    for (int i = 0; i < state.range(0); ++i)
        Object::create().add<Idle>();
    runtime.runFrame(0.02f);
    for (auto _ : state)
        runtime.runFrame(0.02f);
}
BENCHMARK(FrameWithIdleComponents)->Arg(0)->Arg(10'000);

} // namespace
