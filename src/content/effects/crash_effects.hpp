#pragma once

#include "engine/core/prefab.hpp"

namespace content {

/// A burst of sparks with a puff of dust; it destroys itself.
engine::Prefab impactSparks();

/// A new inactive child that showers splinters over an area of that size each time it is activated.
engine::Object& addGlassSplinters(engine::Object& parent, engine::Vec3 size);

/// Gives a gameplay scene its collision manager, which must come before the hub.
void addCollisionManager();

} // namespace content
