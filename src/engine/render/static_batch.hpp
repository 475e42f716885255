#pragma once

namespace engine {

class Object;

/// Merges the enabled mesh renderers on and below `root` into few, which become children of it, and disables the
/// originals; colliders and all else stay. Things are merged by material within square cells of the ground, so that
/// they can still be culled. Use it on scenery that moves only as a whole.
///
/// Levels of detail of `mergeable` groups are merged by level, and each cell gets a group that shows its levels by the
/// distance to the nearest of its things; where those levels reach to infinity, the rest of the cell's things that draw
/// alike are drawn with each level, for no draw call of their own. Blended materials, blend shapes, other levels of
/// detail and inactive objects are left as they are.
void batchStatic(Object& root, float cellSize = 80);

} // namespace engine
