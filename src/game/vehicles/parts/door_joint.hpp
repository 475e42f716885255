#pragma once

#include "engine/core/component.hpp"

namespace game {

/// A hinged part of the body, which can be torn off.
class doorJoint final : public engine::Component {
public:
    bool breaked = false; ///< It has come off.
};

} // namespace game
