#pragma once

#include "engine/core/component.hpp"
#include "engine/math/geometry.hpp"

#include <optional>

namespace engine {

class Renderer;

/// Shows one of several sets of renderers, by the camera's distance from this object. Beyond the last, nothing.
class LodGroup final : public Component {
public:
    std::optional<int> forcedLevel; ///< Shown at any distance; one past the last means the last.
    /// About this object's position, in the world's axes. Distances are measured to its nearest point rather than to
    /// the position itself, as suits a group that stands for things spread over the ground.
    std::optional<Bounds> region;
    /// Its renderers stand still, and `batchStatic` may merge them with those of other groups of the same reaches.
    bool mergeable = false;

    /// From near to far; `reach` is in metres, before `Quality::detailReach`, and may be infinite. A renderer may be in
    /// several levels.
    void addLevel(float reach, const std::vector<Renderer*>& renderers);
    int levelCount() const { return static_cast<int>(reaches_.size()); }
    const std::vector<float>& reaches() const { return reaches_; }
    /// `levelCount` when too far away.
    int levelFrom(Vec3 eye) const;

private:
    int priority() const override { return enginePriority; }

    std::vector<float> reaches_;
};

} // namespace engine
