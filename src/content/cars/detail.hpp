#pragma once

namespace content {

/// How finely a car is made: for the player, for one of many in traffic, or for such a car seen from afar, which has
/// the same parts as in traffic, made more coarsely.
enum class CarDetail { Full, Traffic, Distant };

} // namespace content
