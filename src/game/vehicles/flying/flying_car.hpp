#pragma once

#include "engine/core/component.hpp"

namespace game {

/// On the root of a car that can fly.
class FlyingCar final : public engine::Component {
public:
    bool _isFlying = false; ///< It has taken off.

    bool IsFlying() const { return _isFlying; }
};

} // namespace game
