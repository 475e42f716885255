#pragma once

#include "content/maps/kit/place.hpp"
#include "content/maps/minimap_pictures.hpp"

#include <array>

namespace game {
class gameplayManager;
}

/// Downtown: a grid of streets between towers, with parks, a plaza and loose things at the kerbs. Lengths are in
/// metres.
namespace content::city {

inline constexpr const char* sceneName = "one city";

inline constexpr int streetCount = 7;      ///< Each way.
inline constexpr float blockPitch = 110;   ///< From one street's middle to the next.
inline constexpr float streetWidth = 18;   ///< Between the kerbs.
inline constexpr float firstStreet = -330; ///< The middle of the westmost and southmost streets.

/// The middle of the street of that number, both ways.
constexpr float streetAt(int number) {
    return firstStreet + blockPitch * static_cast<float>(number);
}

/// In the right-hand lane, half way along a block, facing along the street.
inline constexpr std::array<Place, 4> starts{{
    {{streetAt(3) + 4, 0, streetAt(2) + blockPitch / 2 - 20}},
    {{streetAt(1) + blockPitch / 2 - 20, 0, streetAt(4) - 4}, 90},
    {{streetAt(5) - 4, 0, streetAt(5) + blockPitch / 2 + 20}, 180},
    {{streetAt(4) + blockPitch / 2 + 20, 0, streetAt(1) + 4}, -90},
}};

/// What its minimap shows.
inline constexpr MinimapLook minimap{.area = {{-420, -420}, {420, 420}}, .land = engine::Color::hex(0x6E8F55)};

void build();
/// The same, for a scene that adds more to it.
game::gameplayManager& buildDowntown();

} // namespace content::city
