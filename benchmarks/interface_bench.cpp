/*
 * Times whole interface frames over one busy screen in three cases: nothing changes, one text
 * changes, or one object goes on and off. They share runFrames and differ just in the callback it
 * calls before each frame, so their times can be compared directly.
 */
#include "content/screens/widgets.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/canvas_system.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace content;
using namespace engine;

/// A screen of some 200 graphics.
Box buildBusyScreen() {
    const Box page = screen("Screen");
    const Box panel = page.panel().fill(Theme::margin);
    for (int i = 0; i < 8; ++i) {
        const Box row = panel.setting("Master volume", "volume_up");
        row.slider(0.5f);
        row.toggle("Enabled");
        row.button("Reset", "replay");
        row.primaryButton("Apply");
    }
    return page;
}

/// Whole frames, up to the triangles being in the overlay.
void runFrames(benchmark::State& state, const std::function<void(Text& reading, int frame)>& change) {
    Runtime runtime;
    Text& reading = *buildBusyScreen().hudText("0").inset(Anchor::TopRight);
    for (int frame = 0; auto _ : state) {
        change(reading, frame++);
        runtime.runFrame(0.02f);
        engineSystem<CanvasSystem>().submit();
    }
}

void InterfaceAtRest(benchmark::State& state) {
    runFrames(state, [](Text&, int) {});
}
BENCHMARK(InterfaceAtRest)->MinTime(2);

void InterfaceWithOneChangingText(benchmark::State& state) {
    // From frame 1 on the string differs from the one before, also where it wraps from 299 to 0,
    // so no frame can reuse the last text.
    runFrames(state, [](Text& reading, int frame) { reading.setText(std::to_string(frame % 300)); });
}
BENCHMARK(InterfaceWithOneChangingText)->MinTime(2);

void InterfaceWithOneBlinkingObject(benchmark::State& state) {
    // Active on even frames and inactive on odd ones.
    runFrames(state, [](Text& reading, int frame) { reading.object().setActive(frame % 2 == 0); });
}
BENCHMARK(InterfaceWithOneBlinkingObject)->MinTime(2);

} // namespace
