#pragma once

#include "engine/ui/graphics/sprite.hpp"

#include <memory>
#include <string_view>

namespace content {

/// A map's or a scenario's picture for its tile, made once.
std::shared_ptr<engine::Sprite> mapPicture(std::string_view name);

} // namespace content
