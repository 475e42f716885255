#pragma once

namespace content {

/// A testers' "DEV" button over a gameplay scene, while the tester overlay is on: it opens a panel of developers' tools
/// (the physics step, the light node collision and its graphics-device path, hiding the car, its body or its wheels,
/// breaking a tank's belt, mirroring the car's inputs on the touch controls, the tools that build a car's template, run
/// on the player's car, the frame-rate counter, a store-sized shot, a cube map of what is round the camera, the
/// wheel's texture and the car's slot picture saved, the wheels' telemetry, and a jump to any mission marker of the
/// map).
void addDeveloperTools();

} // namespace content
