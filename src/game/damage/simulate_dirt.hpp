#pragma once

#include "engine/core/jobs.hpp"
#include "engine/core/object.hpp"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
class MeshFilter;
} // namespace engine

namespace game {

/// What the worker does for a patch of mud in one frame: it pushes each node out of the spheres round the wheels.
struct dirtJob {
    const engine::Vec3* controlPoinstPosJ = nullptr; ///< The nodes, in the world.
    const engine::Vec3* spheresPosJ = nullptr;       ///< The four wheels' middles.
    float radiusSpheres = 0;
    engine::Vec3 boxPos;
    engine::Quat boxRot{1, 0, 0, 0};
    engine::Vec3 boxScale;
    float nodeRangeJ = 0;
    engine::Vec3* resultPosJ = nullptr;
    int simVar = 0;
    std::atomic<bool>* collisionDetectedJ = nullptr;

    void Execute(int index) const;
};

/// A patch of mud, on an object with a trigger that is tagged "mud". Every vertex of its mesh is a node, which the
/// car's wheels press aside, so that they leave ruts; while a wheel is in it the car drags heavily.
class simulateDirt : public engine::Component {
public:
    static constexpr int wheelCount = 4;
    static constexpr float wheelMargin = 0.25f; ///< Metres added to a wheel's radius.
    static constexpr float holdTime = 1.5f;     ///< Seconds that the car stays in mud after its last contact.

    bool penetrating = false;      ///< The player's car is in it.
    bool verticesFromLoad = false; ///< The nodes start at `allVertices` as given, not at the mesh.
    int simVar = 0;                ///< 0 presses the nodes down, 1 lifts them, any other leaves them.
    std::vector<engine::Ref<engine::Transform>> allControlPoints; ///< One for each vertex.
    std::vector<engine::Vec3> allVertices;                        ///< Of the mesh, in the patch's space.
    std::vector<engine::Vec3> initPosition;                       ///< Of each node, in the patch's space: the repair.
    std::array<engine::Ref<engine::Transform>, wheelCount> penetrateSpheres;
    float pRadius = 0;                           ///< Metres, of each wheel's sphere.
    engine::Ref<engine::Transform> penetrateBox; ///< The car's body; the patch rests while there is none.
    engine::Vec3 pScale;
    float nodeRange = 0.2f; ///< Metres, of each node.
    engine::Ref<engine::MeshFilter> filter;
    std::shared_ptr<engine::Mesh> mesh;
    bool anyWheel = false;      ///< A wheel touched it lately.
    float timerAnyWheel = 0.5f; ///< Seconds left of that.
    float rigidDrag = 1.5f;     ///< Of the car, while in mud.
    float rigidAngularDrag = 5.5f;

    void initMesh();
    void repair();
    /// For a new car.
    void reInit();
    void collisions();
    void SetInMud(bool inMud);

private:
    void onStart() override;
    void onDestroy() override;
    void onUpdate() override;
    void onLateUpdate() override;

    void takeCar();
    void makeNodes();
    void jobsDoing();
    void lateJobsDoing();
    void finishJob();
    void showNodes();

    std::vector<engine::Vec3> controlPoinstPosNattive;
    std::array<engine::Vec3, wheelCount> spheresPosNattive{};
    std::vector<engine::Vec3> resultPosNattive;
    std::atomic<bool> collisionDetectedNative = false;
    dirtJob jobDirt;
    bool handleJob = false; ///< A job was scheduled in this frame.
    bool holdEnded = false; ///< The hold ran out in this frame.
    bool _skipPhysicsThisFrame = false;
    bool madeNodes = false;
    engine::Job job{[this] {
        engine::parallelFor(static_cast<int>(resultPosNattive.size()), 64, [this](int begin, int end) {
            for (int i = begin; i < end; ++i)
                jobDirt.Execute(i);
        });
    }};
};

} // namespace game
