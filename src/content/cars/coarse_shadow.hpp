#pragma once

#include "engine/core/ref.hpp"

#include <vector>

namespace engine {
class Object;
class Transform;
} // namespace engine

namespace game {
class fastNode;
}

namespace content {

/// Where the quality asks for coarse shadow casters, the part casts through a copy of its opaque surfaces a few times
/// coarser, "Shadow", which bends with it after `skinner` on the same nodes. Nothing happens for a part that casts no
/// shadow.
void addCoarseShadow(engine::Object& part, game::fastNode& skinner,
                     const std::vector<engine::Ref<engine::Transform>>& nodes);

} // namespace content
