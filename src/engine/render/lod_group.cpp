/*
 * Renderers hold a bit for each level they belong to, and `levelFrom` turns distance into a
 * level's index.
 */
#include "engine/render/lod_group.hpp"

#include "engine/core/transform.hpp"
#include "engine/render/quality.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

void LodGroup::addLevel(float reach, const std::vector<Renderer*>& renderers) {
    constexpr int maxLevels = 16;
    if (levelCount() == maxLevels)
        throw std::length_error("Too many levels of detail");
    for (Renderer* renderer : renderers) {
        // Bits from another group mean nothing here.
        if (renderer->lodGroup_ != this)
            renderer->lodLevels_ = 0;
        renderer->lodGroup_ = this;
        renderer->lodLevels_ |= 1u << levelCount();
    }
    reaches_.push_back(reach);
}

int LodGroup::levelFrom(Vec3 eye) const {
    if (forcedLevel)
        return std::max(0, std::min(*forcedLevel, levelCount() - 1));
    const Vec3 offset = eye - transform().position();
    const float away = length(region ? offset - region->closestPoint(offset) : offset) / Quality::current().detailReach;
    // Needs ascending reaches. With 20 and 60, a distance of 20 gives 0, 45 gives 1 and 100 gives
    // 2, which is `levelCount`.
    return static_cast<int>(std::ranges::lower_bound(reaches_, away) - reaches_.begin());
}

} // namespace engine
