#pragma once

#include "content/maps/kit/place.hpp"
#include "content/maps/minimap_pictures.hpp"

#include <array>

/// The wipe-out course: a deck high over a lake, with swinging tyres, an oncoming truck, a jump over a gap and a narrow
/// run to the finish; beside the start, a sand drift, a tyre barrier, a skip and a banner that give way on their own.
/// Falling off puts the car back. Lengths are in metres.
namespace content::deformers {

inline constexpr const char* sceneName = "one deformers scenario";

inline constexpr float deckHeight = 12;
inline constexpr float deckWidth = 14;
inline constexpr float fallHeight = deckHeight - 6; ///< A car below this has fallen off.

// Where each part of the course begins, along it.
inline constexpr float tyresFrom = 110;
inline constexpr float tyreSpacing = 24;
inline constexpr int tyreCount = 5;
inline constexpr float truckFrom = 290;
inline constexpr float truckTo = 520;
inline constexpr float gapFrom = 560;
inline constexpr float gapLength = 24;
inline constexpr float narrowFrom = 640;
inline constexpr float narrowWidth = 6;
inline constexpr float finishAt = 860;
inline constexpr float courseLength = 900;

/// On the start platform, before the tyres, before the truck and after the gap, each facing along the course.
inline constexpr std::array<Place, 4> starts{{
    {{0, deckHeight, 25}},
    {{0, deckHeight, tyresFrom - 30}},
    {{0, deckHeight, truckFrom - 20}},
    {{0, deckHeight, gapFrom + gapLength + 20}},
}};

/// What its minimap shows.
inline constexpr MinimapLook minimap{.area = {{-300, -100}, {300, 1000}}, .waterLevel = 0.5f};

void build();

} // namespace content::deformers
