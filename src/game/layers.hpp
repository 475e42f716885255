#pragma once

#include "engine/core/object.hpp"

/// What the game uses the engine's layers for. Which of them meet is set in content/collision_layers.cpp.
namespace game::layers {

inline constexpr int scenery = 0;    ///< The map, and all else that has no layer of its own.
inline constexpr int triggers = 2;   ///< A map's trigger volumes, which wheels and cameras look through.
inline constexpr int car = 8;        ///< The player's car, but for the parts below.
inline constexpr int looseWheel = 9; ///< A wheel that has been torn off.
inline constexpr int hull = 10;      ///< The trigger round the car that lists what its nodes may touch.
inline constexpr int bot = 11;       ///< The arena's bot cars, which keep its spawn points busy.
/// A panel torn off the player's car: a thing of the world now, which cameras keep in front of and other panels and
/// cars meet, but which the car it came off passes through, wheels and all, as it did while the panel hung on it.
inline constexpr int debris = 12;
inline constexpr int springNode = 14; ///< A node that hangs on spring joints.
inline constexpr int paintMask = 24;  ///< The copies of the body that rays find paint coordinates on.
inline constexpr int carBody = 26;    ///< The car's one solid collider.
inline constexpr int picture = 30;    ///< Cars that are drawn for the menus' pictures, and nothing else.

/// Everything that is, or was, a part of the player's car.
inline constexpr engine::LayerMask playerCar = engine::layerMask(car, looseWheel, hull, springNode, paintMask, carBody);
/// What a wheel can stand on and a camera must keep out of.
inline constexpr engine::LayerMask solidWorld = ~(playerCar | engine::layerMask(triggers));

} // namespace game::layers
