#pragma once

#include "content/maps/kit/place.hpp"
#include "content/maps/minimap_pictures.hpp"

#include <array>

namespace game {
class gameplayManager;
}

/// The proving ground. All of its paved places but the circuit are level, at height 0; lengths are in metres.
namespace content::gridmap {

inline constexpr const char* sceneName = "one gridmap";

/// On the centre line at one end of the straight, facing along it.
inline constexpr Place straightStart{{-130, 0, -1400}};
inline constexpr float straightLength = 2800;
inline constexpr float straightWidth = 24;

/// There is nothing on the pad.
inline constexpr engine::Vec3 skidPadCenter{215, 0, -70};
inline constexpr float skidPadRadius = 75;

// Each crash lane ends at its obstacle. These are where its centre line meets the obstacle's face, looking at it.
inline constexpr Place fullWall{{-22, 0, 70}};
inline constexpr Place offsetWall{{-42, 0, 70}}; ///< Stands only to the left of `offsetWallEdge`.
inline constexpr Place crashPole{{-62, 0, 70}};
inline constexpr float offsetWallEdge = -0.18f; ///< To the right of the centre line: 40% of a saloon hits the wall.
inline constexpr float runUp = 180;             ///< Clear road before each.

/// Across the left half of the handling course's lane, after its speed bumps, 4 m wide.
inline constexpr Place spikeStrip{{95.75f, 0, 5}};

/// In the yard, before the full wall, on the straight, and at the skid pad.
inline constexpr std::array<Place, 4> starts{{
    {{12, 0, -112}},
    {{fullWall.position.x, 0, fullWall.position.z - 40}},
    {{straightStart.position.x, 0, straightStart.position.z + 20}},
    {{128, 0, skidPadCenter.z}, 90},
}};

/// The drive that the free roam's replay can load: a slide round the skid pad from the last start.
inline constexpr const char* shippedTake = "drift";

/// What its minimap shows.
inline constexpr MinimapLook minimap{.area = {{-400, -1500}, {700, 1500}}};

void build();
/// The same, for a scene that adds more to it; without the challenges, which take the ground over while they run, for
/// a scene that has a use of its own for it.
game::gameplayManager& buildProvingGround(bool withChallenges);

} // namespace content::gridmap
