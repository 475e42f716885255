#pragma once

#include <memory>

namespace game {
class RewardElementsCatalog;
}

namespace content {

/// A template for every car of the catalogue and every map that a level can reward.
std::shared_ptr<game::RewardElementsCatalog> rewardElementsCatalog();

} // namespace content
