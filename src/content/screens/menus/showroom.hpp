#pragma once

#include "engine/ui/graphics/sprite.hpp"

#include <memory>

namespace content {

/// What a car's tile shows until its picture has been drawn.
std::shared_ptr<engine::Sprite> carPicturePlaceholder();

/// The main menu's backdrop: the player's car on a turning stand. It also draws the garage's pictures of the cars.
void addShowroom();

} // namespace content
