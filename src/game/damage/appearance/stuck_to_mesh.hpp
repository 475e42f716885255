#pragma once

#include "engine/core/object.hpp"
#include "engine/math/rotation.hpp"

#include <array>

namespace engine {
class MeshFilter;
}

namespace game {

/// Keeps its object on a face of a mesh that a skinner bends, as if it were glued there: it moves and turns with three
/// far-apart corners of that face. It carries the number plate's lettering, which has to stay on the plate however the
/// panel under it is crushed. The object stays where it is in the tree: a skinner takes the children of its own object
/// for nodes.
class StuckToMesh final : public engine::Component {
public:
    /// Glues the object, where it is now, to the triangles of that sub-mesh as they lie now.
    void stick(engine::MeshFilter& filter, int subMesh);

private:
    /// After the skinners, which finish their bends in the late update.
    int priority() const override { return 1; }
    void onLateUpdate() override;

    engine::Pose frame() const;

    engine::Ref<engine::MeshFilter> filter_;
    std::array<int, 3> corners_{};
    engine::Pose inFrame_; ///< The object's pose in that of the corners.
};

} // namespace game
