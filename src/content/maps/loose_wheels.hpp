#pragma once

#include "engine/physics/rigidbody.hpp"

#include <array>

namespace content {

/// The four wheels that roll away in place of torn-off ones, parked out of sight. Each is laid out like a car's "Tire",
/// whose pose and scale it can take as they are.
std::array<engine::Ref<engine::Rigidbody>, 4> addLooseWheels();

} // namespace content
