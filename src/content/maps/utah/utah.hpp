#pragma once

#include "content/maps/kit/place.hpp"
#include "content/maps/minimap_pictures.hpp"

#include <array>

/// Red desert: a highway between mesas that runs through a tunnel, and a dirt track that jumps a canyon twice. Lengths
/// are in metres.
namespace content::utah {

inline constexpr const char* sceneName = "one utah";

/// The highway's south end, facing north along it, and where it leaves the tunnel's north mouth, facing back in.
inline constexpr Place highwayStart{{0, 0, -120}};
inline constexpr Place tunnelNorth{{150, 0, 470}, 180};
/// The first jump of the track, and a plain among the buttes.
inline constexpr Place trackStart{{-250, 0, -30}, 180};
inline constexpr Place plain{{380, 0, -60}, -90};

inline constexpr std::array<Place, 4> starts{{highwayStart, trackStart, tunnelNorth, plain}};

/// What its minimap shows.
inline constexpr MinimapLook minimap{.area = {{-900, -900}, {900, 1100}}, .land = engine::Color::hex(0xC98A55)};

void build();

} // namespace content::utah
