#pragma once

#include "engine/core/object.hpp"

namespace game {

class QVL_Camera;
class QVL_CarControllerV3;

/// Draws the chase camera in as a wall comes up behind the car, and lifts it on slopes. Its object must face the way
/// that the rig does.
class ObsticleDetector : public engine::Component {
public:
    engine::Ref<QVL_Camera> camera;
    float ScaleSpeed = 1;                            ///< The share of a change that is made per second.
    float minDistance = 2;                           ///< Metres: the nearest that it draws the camera.
    float maxDistance = 5;                           ///< Metres that it feels behind the car; follows the car's record.
    float _sphereRadius = 1;                         ///< Metres, of what it feels with.
    engine::LayerMask layerMask = engine::allLayers; ///< What counts as a wall.
    bool _useAngleControl = false;                   ///< Minds slopes.
    float heightKoef = 0.1f;                         ///< Metres of lift per degree of slope.

private:
    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;

    engine::Routine takeStartValues();
    void takeNewCar(QVL_CarControllerV3&);
    void liftOnSlope(float share);
    void keepOffWalls(float share);

    engine::Ref<engine::Transform> target;
    float _startHeaight = 1.2f; ///< Metres, on the level.
    float _startPitch = 0;      ///< Degrees, on the level.
    bool _startValUpdated = false;
};

} // namespace game
