#include "content/cars/car_model.hpp"
#include "engine/render/effects/projected_decal.hpp"
#include "engine/render/mesh.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;
using namespace content;

/// All the paint of car 0 as one mesh in the car's space, as the paint shop lays it out for stamps.
Mesh carPaint() {
    Mesh paint;
    for (const CarPart& part : carModel(0)->parts)
        if (const int slot = part.slotOf(Surface::Paint); slot >= 0 && !part.spare)
            paint.append(*part.mesh, slot, part.pose.matrix());
    return paint;
}

/// One stamp of `radius` metres thrown at the middle of the car's right side, into its 2048-texel decal layer. The
/// quick kind is what the paint shop repaints each frame while a stamp is moved, turned or sized.
void StampOnTheSide(benchmark::State& state, bool smooth) {
    const Mesh paint = carPaint();
    const Image picture(256, 256, Color32::from(Color::white));
    Image layer(2048, 2048);
    const float radius = static_cast<float>(state.range()) / 100;
    const Bounds& box = paint.bounds();
    const ProjectedDecal decal{.pose = {{box.max.x, 0.7f, box.center().z}, lookRotation(-Axis::right)},
                               .halfSize = Vec2(radius),
                               .halfDepth = radius,
                               .picture = &picture,
                               .smoothEdges = smooth};
    Texture::Region painted;
    for (auto _ : state)
        benchmark::DoNotOptimize(painted = paintProjectedDecal(layer, paint, decal));
    state.counters["texels_across"] = painted.max.x - painted.min.x;
    state.counters["texels_painted"] =
        static_cast<double>(std::ranges::count_if(layer.pixels, [](Color32 texel) { return texel.a > 0; }));
    state.counters["triangles"] = paint.triangleCount();
}
BENCHMARK_CAPTURE(StampOnTheSide, smooth, true)->Arg(15)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StampOnTheSide, quick, false)->Arg(15)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace
