#pragma once

#include <cstddef>

namespace allocations {

/// How often this program has allocated so far by `new` on any thread, and by the physics library from `countPhysics`.
std::size_t count();

/// Call before the first rigid body exists: what was allocated before must not be freed by the counting allocator.
void countPhysics();

} // namespace allocations
