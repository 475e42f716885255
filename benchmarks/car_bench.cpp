/*
 * Times building the model of car 0 at two levels of detail. The triangle count is read from
 * carModel once the loop is over, so it costs no measured time.
 */
#include "content/cars/car_model.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace content;

void GenerateCar(benchmark::State& state, CarDetail detail) {
    const auto record = carRecord(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(generateCar(record, detail));
    state.counters["triangles"] = carModel(0, detail)->triangleCount();
}
BENCHMARK_CAPTURE(GenerateCar, full, CarDetail::Full)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GenerateCar, traffic, CarDetail::Traffic)->Unit(benchmark::kMillisecond);

} // namespace
