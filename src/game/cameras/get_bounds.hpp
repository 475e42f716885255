#pragma once

namespace engine {
class Transform;
}

namespace game {

class QVL_GetBounds {
public:
    /// Metres: half the longest side of the world box round all that is drawn on and below it, particles apart.
    static float MaxBoundsExtent(const engine::Transform& root);
};

} // namespace game
