#pragma once

#include "engine/core/object.hpp"

namespace engine {
class Material;
class Rigidbody;
} // namespace engine

namespace game {

class QVL_CarControllerV3;

/// The mount of the player's engine. It sits on the block, a child of the engine's node: as a crash pushes that node
/// away, the engine dies, and then the block falls out.
class engineJoint final : public engine::Component {
public:
    static constexpr float distToKillEngine = 0.5f; ///< Metres.

    static inline engine::Ref<engineJoint> instance;

    float distToBreak = 2;                      ///< Metres.
    std::shared_ptr<engine::Material> xRayMat;  ///< Of the node's silhouette of the engine,
    std::shared_ptr<engine::Material> emptyMat; ///< and of that once the block is gone.

    bool engineKilled = false; ///< Damaged beyond starting, until the car is repaired.
    bool breaked = false;      ///< The block has fallen out.

    void breakJoint();
    void repair();
    /// The car it sits in, or fell out of.
    QVL_CarControllerV3* Car() const { return car.get(); }

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void showSilhouette(std::shared_ptr<engine::Material> material) const;

    engine::Ref<QVL_CarControllerV3> car;
    engine::Ref<engine::Rigidbody> rigidEngine;
    engine::Ref<engine::Transform> parentTr;
    engine::Vec3 initPosParent;
    engine::Vec3 initPos;
};

/// Makes the block of a running engine tremble, and drowns the engine in deep water.
class engineShaking final : public engine::Component {
public:
    engine::Vec3 rot;                   ///< The block's local Euler angles, of which z is driven.
    float underHeightHydroShock = 0.2f; ///< Metres of water above the block that drown it,
    float waitHidroLockMax = 1;         ///< in so many seconds.

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void checkHydroLock();
    void tremble();

    engine::Ref<QVL_CarControllerV3> car;
    float waitHidroLock = 1; ///< Seconds left.
    float shakeAngle = 0;    ///< Degrees.
    bool isUp = false;
};

} // namespace game
