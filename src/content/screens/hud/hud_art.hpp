#pragma once

#include "engine/ui/graphics/sprite.hpp"

// The HUD's painted pictures; each is made once.

namespace content {

// The dial's scale, in degrees clockwise from the top.
inline constexpr float dialStart = -130;
inline constexpr float dialSweep = 260;

/// The dial's plate, with the marks of the rev counter round its edge.
std::shared_ptr<engine::Sprite> dialFaceSprite();
std::shared_ptr<engine::Sprite> steeringWheelSprite();
/// The ring between two brackets that stands for a car's brakes; white.
std::shared_ptr<engine::Sprite> brakeSignSprite();
/// A car seen from its side, facing left; white.
std::shared_ptr<engine::Sprite> carSideSprite();

} // namespace content
