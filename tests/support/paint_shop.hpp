#pragma once

#include "engine/math/vector.hpp"

namespace support {

/// In the paint shop: a pixel where a touch lands on the car's paint, facing the camera, on the line across the screen
/// at a share of its height. Scanning from the left it takes the `skip`th such place; none is an exception.
engine::Vec2 onTheCar(float height, int skip = 0);

class Game;
class World;
/// From the main menu, by the Utah tile and the garage's Tuning, into the paint shop; false if it does not open.
[[nodiscard]] bool enterPaintShopFromUtah(Game& game);
/// In the paint shop: opens the colour panel and picks a strong red for the body, by clicks.
void pickRedPaint(World& world);

} // namespace support
