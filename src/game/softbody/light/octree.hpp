#pragma once

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"

#include <memory>

namespace engine {
class MeshCollider;
}

namespace game {

class octree;

/// One cube of an `octree` while it is being built: eight children, or the triangles that touch it.
struct octreeNode {
    engine::Ref<octree> mainTree;
    int depth = 0;
    int maxDepth = 0;
    engine::Color debugColor{0, 0, 0, 0};
    engine::Vec3 pos;              ///< The cube's centre, in the world.
    float size = 0;                ///< Its edge, in metres.
    std::vector<octreeNode> nodes; ///< Eight, or none for a leaf.
    std::vector<int> trianglesIds; ///< Only leaves keep any.

    void build();
    static engine::Vec3 TPoint(engine::Vec3 localPoint, engine::Vec3 objectPosition, engine::Quat rotation,
                               engine::Vec3 scale);
};

/// Whether a triangle and an axis-aligned cube meet, touching included.
bool triangleTouchesCube(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 centre, float halfSize);

/// Sorts the triangles of its object's mesh collider into cubes, for the light node collision. A level tool builds it;
/// the game reads only the flattened form (`octreeHolderNative`).
class octree final : public engine::Component {
public:
    int maxDepth = 4; ///< Levels below the root.
    engine::Vec3 pos;
    float size = 0;
    std::vector<int> triangles; ///< Three vertex indices each.
    std::vector<int> trianglesIds;
    std::vector<engine::Vec3> worldVertices;
    octreeNode rootNode;
    engine::Ref<engine::MeshCollider> collider;
    bool visualise = true; ///< Draws the leaves that hold triangles, as debug lines.

    void build();
    void saveStruct() {}

private:
    void onLateUpdate() override;
};

/// A built tree, as a level keeps it.
struct octreeData {
    octreeNode rootNode;
    std::vector<engine::Vec3> worldVertices;
    std::vector<int> triangles;
};

/// Holds a built tree until it is flattened.
class octreeHolder final : public engine::Component {
public:
    std::shared_ptr<octreeData> data;
    octreeNode root;
    bool visualise = false;
    std::vector<engine::Vec3> worldVerticesA;
    std::vector<int> trianglesA;

    void load();

private:
    void onLateUpdate() override;
};

/// One cube of a flattened tree: its children follow one another from `firstChildIndex`.
struct octreeNodeNative {
    engine::Vec3 pos;
    float size = 0;
    int numChildNodes = 0;
    int firstChildIndex = 0;
    int firstTrianglesIdsIndex = 0;
    int trianglesIdsLength = 0;
};
static_assert(sizeof(octreeNodeNative) == 32, "a compute kernel reads these as they lie");

/// An entry of the list that flattening builds, before the parents know where their children went.
struct octreeNodeNativeTimed {
    std::string id;
    engine::Vec3 pos;
    float size = 0;
    int numChildNodes = 0;
    int firstChildIndex = 0;
    int firstTrianglesIdsIndex = 0;
    int trianglesIdsLength = 0;
    std::string parentId;
    int groupId = 0; ///< Its place among its siblings.
};

/// A flattened tree as plain arrays, which a job or a compute kernel can walk.
class octreeHolderNative final : public engine::Component {
public:
    engine::Ref<octreeHolder> holder;
    // At run time.
    std::vector<octreeNodeNative> nodes;
    std::vector<engine::Vec3> worldVertices;
    std::vector<int> triangles;
    std::vector<int> trianglesIds;
    // As the level keeps them.
    std::vector<octreeNodeNativeTimed> nodesList;
    std::vector<octreeNodeNative> newNodesList;
    std::vector<int> trianglesIdsList;
    std::vector<engine::Vec3> worldVerticesA;
    std::vector<int> trianglesA;

    bool visualise = false;
    engine::Vec3 initPos;
    engine::Vec3 offset; ///< How far it has moved since it was created.
    bool calculateOffset = false;
    bool ISC = false, IAC = false;

    /// Flattens `holder`, and removes it.
    void build();
    void saveStruct() {}
    void loadFromResources() {}
    void unloadFromResources() {}
    void saveAll();

private:
    void onCreate() override;
    void onUpdate() override;
    void onLateUpdate() override;

    void convert(const octreeNode& node, const std::string& id);
};

} // namespace game
