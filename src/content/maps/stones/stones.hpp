#pragma once

#include "content/maps/kit/place.hpp"
#include "content/maps/minimap_pictures.hpp"

#include <array>

namespace game {
class gameplayManager;
}

/// A mountain road along the foot of a scree slope, from which boulders are hurled down at every start. Lengths are in
/// metres.
namespace content::stones {

inline constexpr const char* sceneName = "one stones";

inline constexpr float roadX = 0; ///< The road runs north along this line.
inline constexpr float roadLength = 1200;
inline constexpr float slopeFoot = 14;   ///< Where the slope to the east rises from the verge.
inline constexpr float ledgeHeight = 55; ///< Of the ledge that the rocks start from.
inline constexpr float fallZone = 160;   ///< From the road's south end to the middle of the rock fall.

/// South of the rock fall facing it, north of it facing back, and at both ends of the road.
inline constexpr std::array<Place, 4> starts{{
    {{roadX + 3, 0, fallZone - 90}},
    {{roadX - 3, 0, fallZone + 150}, 180},
    {{roadX + 3, 0, 20}},
    {{roadX - 3, 0, roadLength - 20}, 180},
}};

/// The mouth of the old mine working in the rocks east of the road, facing into it.
inline constexpr Place gnomeHole{{roadX + 9, 0, 620}, 90};
inline constexpr float gnomeHoleDepth = 16; ///< From the mouth to the back wall.

/// What its minimap shows.
inline constexpr MinimapLook minimap{.area = {{-300, -150}, {260, 1350}}, .land = engine::Color::hex(0x5F7A45)};

void build();
/// The same, for a scene that adds more to it.
game::gameplayManager& buildMountainRoad();

} // namespace content::stones
