#pragma once

#include "engine/core/component.hpp"

namespace game {

/// A patch of mud, on an object with a trigger that is tagged "mud".
class simulateDirt : public engine::Component {
public:
    bool penetrating = false; ///< The player's car is in it.
};

} // namespace game
