#pragma once

#include "engine/ui/graphics/sprite.hpp"

namespace engine {
class Object;
}

#include <memory>

namespace content {

/// What a car's tile shows until its picture has been drawn.
std::shared_ptr<engine::Sprite> carPicturePlaceholder();

/// When the garage's car pictures may take frames from the scene.
enum class PictureTimes {
    WhileUp,     ///< Whenever the scene is up, as in the main menu.
    WhilePaused, ///< Only while the game stands still, as in play, where the garage opens from the pause menu.
};

/// Draws the garage's pictures of the cars under `root`, lit the same wherever they are drawn.
void addPictureStudio(engine::Object& root, PictureTimes when);

/// The main menu's backdrop: the player's car on a turning stand. It also draws the garage's pictures of the cars.
void addShowroom();

} // namespace content
