#pragma once

#include "engine/core/object.hpp"
#include "game/softbody/net/beam_solver.hpp"
#include "game/softbody/net/node_net.hpp"

#include <array>

namespace engine {
class MeshCollider;
class SphereCollider;
class Rigidbody;
} // namespace engine

namespace game {

class CollisionManager;
class fastNode;
class softCollisionChecker;

/// The resource "trianglesSet": the hull of a finished body net.
struct trianglesSet {
    std::vector<TriangleSoft> triangles;
};

/// One deformable part of the player's car: a net of nodes, which are its children, joined by beams.
///
/// The collision manager pushes the nodes out of what the car hits; this relaxes the net again, and its skinner bends
/// the mesh.
class SimulateCloth final : public engine::Component, public NodeNet {
public:
    /// For each node that a glass check looks at: its distance from rest, and the force.
    static inline engine::StaticEvent<float, float> OnMeshDeform;

    // The kind, which `prepareModelForNodes` takes from the object's name. Boxes are flagged by hand.
    bool isBody = false, isHood = false, isGlass = false, isFrontBumper = false, isBackBumper = false;
    bool isLDoor = false, isRDoor = false, isLFender = false, isRFender = false;
    bool boxSoft = false;      ///< A box of 26 nodes, which only collisions move.
    bool boxSoftSmall = false; ///< With `boxSoft`: one of 8.

    std::vector<bool> isPositionLocked; ///< Nodes that neither solver nor wave moves; empty for none.

    float TOLERANCE = 0.1f;              ///< Metres by which a beam may be off before it is corrected.
    bool useRelativeDeformation = false; ///< The tolerance is a share of each beam's length instead.
    int iterations = 5;                  ///< Sweeps a tick; 0 turns the solver off.
    float f1 = 0.0025f;                  ///< The solver's stiffness; the authored value is kept for slow motion.
    float newF1 = 0;                     ///< The stiffness outside slow motion.
    bool testOne = false;                ///< The solver has the settings above; clear it to hand them over again.
    float rangeNode = 0.1f;              ///< The nodes' radius in metres.
    bool useInspectorSettings = false;   ///< Keeps the authored `f1` and `rangeNode` in place of the presets.
    bool separateUpdate = false;         ///< Ticks on its own, whatever the hull touches.

    float maxReduce = 0.8f;    ///< What is left of an impact wave after each beam.
    float fenderReduce = 0.8f; ///< The share of a push by which a fender also buckles outwards.

    float maxHealth = 1;
    float currentHealth = 1;
    float deformationThreshold = 0.1f;   ///< Metres that a node must move in one tick to cost health.
    float healthDamageMultiplier = 0.1f; ///< Health lost per metre.
    bool isDestroyed = false;

    engine::Ref<engine::Rigidbody> rigid; ///< The car's.
    engine::Ref<softCollisionChecker> collisionChecker;
    engine::Ref<engine::MeshCollider> colSoft; ///< The hull's collider; only the body has it.
    engine::Ref<fastNode> nodeController;
    int pointStartInColManager = 0; ///< Where its nodes begin in the manager's list.

    /// How far a node lies from its rest position, in the part's space.
    float displacement(int node) const;

    void fUpdate();
    void reInvoke(float period);
    void onSlowMotion();
    void offSlowMotion();

    /// Moves a node by minus `offset`, and passes what is left of that along its beams.
    void waveForce(engine::Vec3 offset, int node, int depth, int maxDepth);
    /// From here on its nodes give way without pushing the car back.
    void blockPartPointsForForce();
    void UpdateHealthFromDeformation();
    /// Takes the nodes as they stand for the next health check, so that nothing they moved before costs health.
    void forgetMoves();
    void checkNodeDistance(float force);
    void checkGlassNodeDistance();
    void repair();

    // ---- Building the net, while the car's template is being put together.

    int blockSize = 7;        ///< Nodes along each side of a grid.
    float width = 3;          ///< Metres: the side of a grid, or half the edge of a box.
    float sizeXBumper = 1.8f; ///< Metres: the width of a bumper or fender strip.
    float zPlus = -1.5f;      ///< Metres by which `moveAllNodesZAxis` moves the nodes.
    // The body's cross-section: metres from its middle, and heights.
    float centralWidth = 0.5f, middlelWidth = 0.8f, sideWidth = 0.8f, middlelHeight = 1.25f, sideHeight = 0.5f;
    bool rayY = false, rayX = false,
         boundsSideY = false; ///< Whether shaping the body snaps to the mesh and `sideHeight`.
    engine::Ref<engine::MeshCollider> editorRayCollider; ///< What the placing rays are cast against.
    /// "singleSphere_" and the part's name, beside the part: hidden from the start, with a trigger sphere of 1 m.
    engine::Ref<engine::Transform> singleSphereTransform;
    engine::Ref<engine::SphereCollider> singleSphere;
    engine::Ref<SimulateCloth> copyInvertPointsHolder; ///< The part that this one mirrors.

    std::vector<std::vector<engine::Ref<engine::Transform>>> pointsLines; ///< Rows of nodes, rear to front.

    // The steps, in their order.
    void prepareModelForNodes();
    void createNet();
    /// Does nothing to a net that is not a grid.
    void prepareInitSort();
    void calculateBeams();

    /// A new row goes to the end, whatever `slot` is.
    void addBeamsNs(int slot, const std::vector<int>& list, bool newRow);

    // Growing a 7 x 7 body to its 74 nodes, and shaping it.
    void assignPointLines();
    std::vector<engine::Ref<engine::Transform>> getLinesByN(int first, int count) const;
    void buildAdditionalNodes();
    void buildAdditionalNodesBottom();
    void rayCentral();
    void selectCentralWidth();
    void selectMiddlelWidth();
    void selectSideWidth();
    void assignColSoftFastNodes();
    void loadDefTriangles();

    // Placing the nodes of any part.
    void assignSoftSmallBounds();
    void rayAllPointsZ();
    void rayAllPointsY();
    void moveAllNodesZAxis();
    void copyInvertFromHolder() { copyFromHolder({-1, 1, 1}); }
    void copyInvertFromHolderZ() { copyFromHolder({1, 1, -1}); }
    /// Does nothing; kept for the authoring tools that list it.
    void allPointsRayDown() {}
    /// Likewise.
    void assignBlueprint() {}

    // ---- Editing by hand.

    bool drawGizmos = false; ///< Shows the net as debug lines.

    void makeLightBeams();
    void createHoodConstraints();
    void enableGizmos() { drawGizmos = true; }

private:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onLateUpdate() override;
    void onDisable() override;

    bool isBumper() const { return isFrontBumper || isBackBumper; }
    bool isFender() const { return isLFender || isRFender; }
    bool isDoor() const { return isLDoor || isRDoor; }
    bool isGrid() const { return !boxSoft && !isBumper() && !isFender(); }
    bool isLocked(int node) const { return !isPositionLocked.empty() && isPositionLocked[node]; }

    void lockMounts();
    void createMeshFromTriangles();
    void initNative();
    void handOverSettings();
    void relax();
    void buckleFender(engine::Vec3 offset, int node);

    void recogniseKind();
    void chooseRayCollider();
    /// Of the same car, or null.
    SimulateCloth* findBody() const;
    void createHull();
    engine::Transform& netOwner() const override { return transform(); }
    std::vector<engine::Vec3> newNodePlaces() const;
    std::optional<engine::Vec3> castAtMesh(engine::Vec3 origin, engine::Vec3 direction) const;
    void dropOntoMesh(engine::Transform& node) const;
    void copyFromHolder(engine::Vec3 mirror);
    void drawNet() const;

    engine::Ref<CollisionManager> colManager;
    float savedF1 = 0;
    std::vector<engine::Vec3> initVertices;    ///< The nodes at rest, in the part's space.
    std::vector<engine::Vec3> lastHitVertices; ///< The nodes at the last health check.
    collisionJob jobCollision;
    std::vector<engine::Vec3> computePositions; ///< The solver's working copy of the nodes, in the world.
};

} // namespace game
