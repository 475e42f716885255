#pragma once

#include "engine/ui/graphics/sprite.hpp"

#include <memory>
#include <vector>

namespace content {

/// The pictures that the paint shop stamps on cars, each made once. Most are white, to take the chosen colour.
const std::vector<std::shared_ptr<engine::Sprite>>& decalPictures();

} // namespace content
