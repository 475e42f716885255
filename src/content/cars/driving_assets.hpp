#pragma once

#include "engine/math/color.hpp"

#include <memory>
#include <string_view>

namespace engine {
struct FrictionPreset;
struct PhysicsMaterial;
} // namespace engine

namespace content {

/// The entries of the ground table, in its order.
enum class Ground { Asphalt, Grass, Dirt, Sand };

/// What a map's collider needs for wheels to take it for that ground. One without a material is asphalt.
std::shared_ptr<const engine::PhysicsMaterial> groundMaterial(Ground ground);
/// What a tyre throws up from it.
engine::Color groundDust(Ground ground);

/// "street", "sport", "offRoad" or "easyAllWheel"; null for any other name.
std::shared_ptr<const engine::FrictionPreset> frictionPreset(std::string_view name);

/// The driving settings, the ground table, and the friction preset of the endless roads.
void registerDrivingAssets();

} // namespace content
