#pragma once

#include "engine/core/jobs.hpp"
#include "engine/core/object.hpp"
#include "game/softbody/skinning/node_skin.hpp"

namespace engine {
class MeshCollider;
class MeshFilter;
} // namespace engine

namespace game {

class softCollisionChecker;

/// Bends a mesh after a set of nodes. The work starts in the update and is collected in the late update.
class fastNode : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> controlPoints; ///< The nodes, in the mesh's frame.
    bool noAttachFromChildren = false;  ///< The nodes are assigned; otherwise they are its children at creation.
    bool copyVertsInChildChild = false; ///< They are those of its first child instead.

    engine::Ref<engine::MeshFilter> filter;       ///< Whose mesh it bends; its own object's unless set.
    engine::Ref<engine::MeshCollider> filterCol;  ///< If set, it bends this collider's mesh instead.
    engine::Ref<engine::MeshCollider> filterCol2; ///< A second collider on that mesh, which retakes it itself.
    bool updCol = false;                          ///< `filterCol` follows each bend, unless there is a second.

    /// Skinners of other meshes on the same nodes, which get their normals, redraws and repairs through this one.
    std::vector<engine::Ref<fastNode>> followers;

    float weight = 5;          ///< How sharply a node's pull falls off with distance.
    bool manualWeight = false; ///< Keeps an authored `weight`.
    float weightMin = 0.05f;   ///< Smaller shares of a vertex's pull are dropped.

    bool mob = false;                  ///< Not the player's: ignores the hull and the damage setting.
    bool useNodeVertexUpdater = false; ///< Leaves the work to a `NodeVertexUpdater`.
    bool skinnedMesh = false;          ///< The nodes are bones of the mesh, so there is nothing to bend.
    bool ignoreColSoft = false;        ///< Works while `shouldUpd` is set, not while the hull touches something.
    bool shouldUpd = false;
    bool shouldUpdNormals = false; ///< Fresh normals after every bend.
    bool bentFromSteps = false;    ///< Bent only by `bendAtOnce`, on the physics clock, never in the frame.

    /// Null before the first frame.
    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

    /// Binds the mesh as it is now to the nodes where they are now.
    void calculateVertexWeights();
    void initInternalDeformer() { calculateVertexWeights(); }
    /// Bends in the next frame, whatever the hull touches.
    void forceRedraw();
    void updNormals();
    void overwriteCol2();
    void repair();
    /// Bends after where the nodes are now, and writes the mesh at once.
    void bendAtOnce();

protected:
    // What `fastNodeOld` does differently.
    virtual engine::Vec3 nodePlace(const engine::Transform& node) const;
    virtual float readMultiplier() const;
    void takeChildrenAsNodes();
    void onStart() override;
    void onUpdate() override;

private:
    void onCreate() override;
    void onLateUpdate() override { lateJobsDoing(); }

    void takeMesh();
    bool isDue();
    void jobsDoing();
    void lateJobsDoing();

    engine::Ref<softCollisionChecker> collisionChecker;
    engine::Ref<fastNode> leader_; ///< The skinner that it follows, whose object the nodes belong to.
    std::shared_ptr<engine::Mesh> mesh_;
    std::optional<NodeSkin> skin_;
    std::vector<engine::Vec3> currentControlPoints; ///< Where the nodes were for the last bend.
    std::optional<float> deformationMultiplyer;     ///< Read for the first bend, and never again.
    bool initedJobs = false;
    bool forceUpd = false;
    bool normalsStale_ = false;
    bool bentHere_ = false; ///< The last bend was small enough to do at once, without a worker.
    engine::Job jobDisplace{[this] { skin_->bend(currentControlPoints, *deformationMultiplyer); }};
};

/// The skinner that came before: every node pulls every vertex, and neither rattle nor the damage setting counts.
class fastNodeOld final : public fastNode {
private:
    engine::Vec3 nodePlace(const engine::Transform& node) const override { return node.localPosition(); }
    float readMultiplier() const override { return 1; }
    void onCreate() override;
    void onUpdate() override;
};

} // namespace game
