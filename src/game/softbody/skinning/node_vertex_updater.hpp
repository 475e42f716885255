#pragma once

#include "engine/core/object.hpp"

namespace engine {
class Mesh;
}

namespace game {

class springSoftness;

/// Another way of bending a mesh after its nodes: a node's pull falls evenly to nothing at a fixed distance.
/// A `fastNode` that is told to use it adds it and steps aside.
class NodeVertexUpdater final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> nodes; ///< Those of the object's `fastNode`, if it has one.
    float influenceRadius = 0.5f;                      ///< Metres, divided by the damage setting.
    bool alwaysUpdate = false; ///< Works whatever the hull touches, unless a spring net holds the part rigid.
    bool forceUpdate = false;  ///< Works in every frame.
    bool ready = false;        ///< The mesh is bound.

    /// Bends the mesh in the next frame, whatever the hull touches.
    void redraw() {
        redrawPending_ = true;
        drawn_ = false;
    }

private:
    void onStart() override;
    void onUpdate() override;

    void bind();
    bool isDue();
    void UpdateVerticesJob();

    engine::Ref<springSoftness> softness;
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<engine::Vec3> originalVertices;
    std::vector<engine::Vec3> initialNodePositions;
    std::vector<engine::Vec3> nodeDisplacements;
    std::vector<float> weights; ///< A row of all the nodes for each vertex.
    bool redrawPending_ = false;
    bool drawn_ = false; ///< The mesh shows `nodeDisplacements`.
};

} // namespace game
