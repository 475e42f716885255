#pragma once

#include "content/maps/kit/place.hpp"

namespace engine {
class Collider;
class Object;
} // namespace engine

namespace game {
class clouds;
class gameplayManager;
} // namespace game

namespace content {

struct WeatherSetting {
    /// 0..400: up to 250 it only fills the sky with clouds; beyond that it rains, hardest at 400, with lightning.
    int clouds = 200;
    engine::Vec3 drift{1, 0, 0.35f}; ///< The way the clouds and the wind go.
};

/// Clouds, rain about the camera that never falls inside the car, lightning and thunder. `addGameplay` adds them as its
/// setting says; called again before the scene starts, it only changes that setting.
game::clouds& addWeather(game::gameplayManager& hub, const WeatherSetting& setting = {});

/// A tunnel's mouth across a road, `width` wide and `height` high: a trigger that tells whether the car drives in or
/// out, and a rain of its own that keeps falling outside. `inside` is a point deeper in the tunnel, from the place.
void addTunnelMouth(engine::Object& map, const Place& place, float width, float height, engine::Vec3 inside);

/// The inside of a tunnel, `size` across, high and long from the place: while the car is in it, its sound and the
/// scene's echo as in a tunnel. Returns its trigger.
engine::Collider& addTunnelEcho(engine::Object& map, const Place& place, engine::Vec3 size);

} // namespace content
