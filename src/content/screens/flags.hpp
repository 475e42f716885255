#pragma once

#include "engine/ui/graphics/sprite.hpp"

namespace content {

/// The sprites "Flags/English" and "Flags/Russian".
void registerFlags();
/// All of them, each named after its language.
std::vector<std::shared_ptr<engine::Sprite>> flagSprites();

} // namespace content
