#pragma once

#include "engine/math/color.hpp"
#include "engine/math/geometry.hpp"

#include <limits>
#include <string>

namespace content {

/// What a map's minimap shows.
struct MinimapLook {
    engine::Rect area;                                          ///< Of the ground, in metres.
    engine::Color land = engine::Color::hex(0x5C8540);          ///< Open ground; roads and buildings have their own.
    float waterLevel = -std::numeric_limits<float>::infinity(); ///< Ground below it is drawn as water.
    float unitsPerMetre = 0.55f; ///< Of the HUD's canvas: its frame then shows some 300 m across.
};

/// Registers the minimap preset of a scene. Its picture is drawn from above when it is first loaded, from the scene's
/// colliders, so the scene must be built by then.
void addMinimapPreset(const std::string& sceneName, const MinimapLook& look);

} // namespace content
