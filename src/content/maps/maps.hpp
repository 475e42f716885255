#pragma once

#include "content/maps/kit/place.hpp"
#include "content/maps/minimap_pictures.hpp"
#include "framework/scene_flow/scenes.hpp"

#include <span>

namespace content {

/// A scene to drive about in, and where the car may start on it.
struct FreeroamMap {
    const char* sceneName;
    qtx::Scenes id;
    void (*build)();
    std::span<const Place> starts; ///< One to four; the first is the usual one.
    MinimapLook minimap;
};

/// All of them, the proving ground first.
std::span<const FreeroamMap> freeroamMaps();

/// Defines the scenes of the free-roam maps, and the table of where the car starts on each.
void registerMaps();

} // namespace content
