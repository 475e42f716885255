#pragma once

namespace engine {

class Object;

/// Merges the enabled mesh renderers on and below `root` into few, which become children of it, and disables the
/// originals; colliders and all else stay. Things are merged by material within square cells of the ground, so that
/// they can still be culled. Use it on scenery that moves only as a whole.
///
/// Blended materials, blend shapes, levels of detail and inactive objects are left as they are.
void batchStatic(Object& root, float cellSize = 80);

} // namespace engine
