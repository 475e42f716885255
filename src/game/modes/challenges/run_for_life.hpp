#pragma once

#include "engine/core/component.hpp"
#include "engine/core/prefab.hpp"
#include "engine/math/vector.hpp"

#include <vector>

namespace game {

/// The chasing camera of the run for life: it slides along an axis at a fixed pace and carries the scene's camera.
class smoothMove : public engine::Component {
public:
    float speed = 0; ///< Metres a physics step.
    engine::Vec3 axis;
    engine::Vec3 initPos;
    bool move = false;
    engine::Ref<engine::Transform> cam;

    void repair();

private:
    void onCreate() override { initPos = transform().position(); }
    void onPhysicsStep() override;
    void onLateUpdate() override;
};

/// A run down a corridor of containers, from a camera that chases the car; rows of props come up in its lanes. The
/// corridor runs towards -z, along the middle and at the height of the scenario's object.
class runForLifeScenario : public engine::Component {
public:
    engine::Ref<smoothMove> cam;
    engine::Vec3 initVelocity; ///< Of the player's car at each start.
    engine::Vec3 pos;          ///< Where the corridor is being built.
    float initZ = 0;
    float latestZ = 0;                ///< Of the last pair of containers.
    float periodSpawnContainers = 10; ///< Metres between two pairs.
    float additionZDist = 0;          ///< Metres ahead of the camera that the corridor is built.
    std::vector<engine::Prefab> containers;
    std::vector<engine::Ref<engine::Object>> containersList;
    std::vector<engine::Ref<engine::Object>> initContainersList;
    std::vector<engine::Vec3> initContainersListPos;
    std::vector<engine::Ref<engine::Object>> props;
    std::vector<engine::Prefab> interactionProps; ///< The fourth is wide, and leaves a lane beside it clear.
    std::vector<engine::Prefab> collisionProps;
    int curIterSpawnProps = 0; ///< Pairs of containers until the next row of props.
    int minIterSpawnProps = 1;
    int maxIterSpawnProps = 3;
    float randomZSpawnProps = 0; ///< Metres by which a row may lie further on.

    void startScenario();
    void repair();

private:
    void onCreate() override;
    void onPhysicsStep() override { checkContainers(); }
    void checkContainers();
    void spawnProps(engine::Vec3 at);
    void replaceInitialContainers();
    engine::Object& place(const engine::Prefab& made, engine::Vec3 at);
    engine::Vec3 inCorridor(float across, float up, float z) const;
};

} // namespace game
