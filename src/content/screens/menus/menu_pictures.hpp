#pragma once

#include "content/maps/kit/place.hpp"
#include "engine/math/color.hpp"
#include "engine/ui/graphics/sprite.hpp"

#include <memory>
#include <optional>
#include <string_view>

namespace content {

/// A tile's picture for a map or a scenario: the photo of its scene once one has been taken there, else one painted
/// after its name, in the colour of the map's ground where it is given.
std::shared_ptr<engine::Sprite> mapPicture(std::string_view name, std::string_view scene = {},
                                           std::optional<engine::Color> ground = {});
/// The photo of the scene, if one has been taken.
std::shared_ptr<engine::Sprite> mapPhoto(std::string_view scene);

/// For a free-roam map's scene: takes the photo for its tile from behind the car at `start`, once, shortly after the
/// scene has started, and keeps it for later runs.
void addMapPhotographer(const Place& start);

} // namespace content
