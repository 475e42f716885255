#pragma once

#include "content/screens/widgets.hpp"

namespace game {
class QVL_UIJoystick;
}

namespace content {

/// A round on-screen stick for flying a free camera, in a corner of `parent`.
game::QVL_UIJoystick& addFlyStick(const Box& parent, std::string name, engine::Anchor corner,
                                  std::string_view icon = "open_with");

} // namespace content
