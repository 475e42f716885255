#pragma once

#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Mesh;
class Transform;
} // namespace engine

namespace game {

class SimulateCloth;

/// The slots that one slot is joined to. A beam is normally listed from both ends, and so corrected twice a sweep.
struct bm {
    std::vector<int> b;
};

/// The rest lengths of those beams, in metres.
struct dst {
    std::vector<float> d;
};

/// Takes the beam between two slots out of both their lists, with its rest length.
void deleteBeamBetween(int a, int b, std::vector<bm>& beams, std::vector<dst>& initDist);

/// Links from a slot of one net to slots of a car's body. They are drawn, and hold nothing.
struct constraintSoft {
    int node = 0;
    std::vector<int> connectedNodes;
    std::vector<float> connectedNodesDistInit;
};

/// Three slots of a net.
struct TriangleSoft {
    std::array<int, 3> p{};
};

/// A net of nodes, which are children of its owner, joined by beams: what a car's panel and a patch of ground have in
/// common, with the steps that build and edit it while a template is put together. Beams and triangles are indexed by
/// slot, everything else by node; `vertIndicesSorted` maps one to the other.
class NodeNet {
public:
    std::vector<engine::Ref<engine::Transform>> controlPoints; ///< The nodes.
    std::vector<int> vertIndicesSorted;                        ///< For each slot, its node.
    std::vector<bm> beams;
    std::vector<dst> initDist;
    std::vector<TriangleSoft> triangles; ///< Of the net's hull, where it has one: a car's body does.

    std::vector<engine::Vec3> positions; ///< The nodes in the world, as last noted; rest lengths are measured on these.
    float restLength = 0;                ///< A grid's step.
    int sqrtVertCount = 0;               ///< Nodes in a grid's row.

    int nodeCount() const { return static_cast<int>(controlPoints.size()); }
    engine::Transform& nodeInSlot(int slot) const { return *controlPoints.at(vertIndicesSorted.at(slot)); }

    // ---- Building, step by step.

    void buildVars() { initDist.clear(); }
    void prepareNet();
    /// Gives each slot the node at its place in the grid.
    void prepareInitSort();
    void preBeams() { beams.clear(); }
    /// Measures the nodes where they are now.
    void calculateInitDistances();
    void nodesDistCalculate(int slot);
    float distIds(int a, int b) const;

    // ---- Editing by hand.

    std::vector<int> nodeToLatest; ///< The picked slots.
    int selectedNodeHandle = 0;    ///< The slot under edit.
    engine::Vec3 sceneCamPos;      ///< Where `createSingleNode` puts its node.
    float ySave = 0;
    engine::Vec3 invertedCopy;
    std::vector<constraintSoft> constraintsConnect;
    engine::Ref<SimulateCloth> mainSoft; ///< The car's body, which links go to; for a panel, its own car's.

    void plusNodeToLatest(int slot) { nodeToLatest.push_back(slot); }
    void minusNodeToLatest(int slot);
    /// Joins the picked slots to the newest node.
    void AddBeamToLatestNode();
    /// Between the two picked slots.
    void deleteBeams();
    void createSingleNode();
    void createSingleNodeToSelectNode();
    void saveY();
    void applyY();
    void saveInverted();
    void applyInverted();
    void renameBySort();
    /// Of the three picked slots.
    void createTriangle();
    /// From the first picked slot to those picked on `mainSoft`.
    void createConstraint();

protected:
    NodeNet() = default;
    virtual ~NodeNet() = default;

    /// The object whose children the nodes are.
    virtual engine::Transform& netOwner() const = 0;

    /// A square of `side` by `side` places, `width` across, round the owner's middle.
    static std::vector<engine::Vec3> gridPlaces(int side, float width);
    /// Replaces every node with new ones at these places.
    void replaceNodes(const std::vector<engine::Vec3>& places);
    /// Appends a node, in a slot of the same number.
    engine::Transform& addNode(engine::Vec3 place = {}, std::string_view namePrefix = "controlPoint");
    void notePositions();
    void linkToBody(int slot, const std::vector<int>& bodySlots);
    /// The triangles as a mesh in the owner's space, three corners of their own each.
    std::shared_ptr<engine::Mesh> meshOfTriangles() const;
};

} // namespace game
