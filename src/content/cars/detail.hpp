#pragma once

namespace content {

/// How finely a car is made: for the player, or for one of many in traffic.
enum class CarDetail { Full, Traffic };

} // namespace content
