#pragma once

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"

namespace engine {
class Material;
class ParticleSystem;
} // namespace engine

namespace content {

/// The smoke or dust that a skidding tyre leaves hanging behind it, for an object at the top of a wheel's travel.
engine::ParticleSystem& addTyreCloud(engine::Object& object, engine::Color color);
/// The thin smoke that curls round a skidding tyre, for an object at its hub. Its emission is off.
engine::ParticleSystem& addBurnoutCircle(engine::Object& object, float tyreRadius);

std::shared_ptr<engine::Material> skidMarkMaterial(engine::Color color);

} // namespace content
