#pragma once

#include <memory>

namespace game {
struct TextureHolderSO;
}

namespace content {

/// The kinds of dirt, as a gameplay hub's `dirtN` counts them.
enum class Dirt { Mud, Sand, Clay };

/// The scratches and dirt that all gameplay scenes share.
std::shared_ptr<const game::TextureHolderSO> wearTextures();

/// The kinds of dirt, and each car's dirt mask.
void registerDirt();
/// Each kind of tyre with its rims, its soft tyre, and the messages that a tyre has burst.
void registerWheelTypes();

} // namespace content
