#pragma once

namespace content {

/// A testers' "DEV" button over a gameplay scene, while the tester overlay is on: it opens a panel of developers' tools
/// (the physics step, the light node collision and its graphics-device path, hiding the car, its body or its wheels,
/// breaking a tank's belt, mirroring the car's inputs on the touch controls, the frame-rate counter, a store-sized
/// shot, the wheels' telemetry, and a jump to any mission marker of the map).
void addDeveloperTools();

} // namespace content
