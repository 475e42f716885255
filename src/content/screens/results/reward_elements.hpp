#pragma once

#include <memory>

namespace game {
class RewardElementsCatalog;
}

namespace content {

/// Of every element, in canvas units: the list shows them one under another, without gaps.
inline constexpr float rewardElementHeight = 100;

/// A template for every car of the catalogue and every map that a level can reward.
std::shared_ptr<game::RewardElementsCatalog> rewardElementsCatalog();

} // namespace content
