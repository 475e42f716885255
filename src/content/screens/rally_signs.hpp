#pragma once

#include "engine/core/prefab.hpp"

#include <vector>

namespace content {

/// The co-driver's signs for the HUD, one for each call by its number. Each has the states "appearSymbol" and
/// "hideSymbol".
std::vector<engine::Prefab> rallySigns();

} // namespace content
