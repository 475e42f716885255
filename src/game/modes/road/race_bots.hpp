#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

#include <vector>

namespace engine {
class Rigidbody;
}

namespace game {

class BotManager;
class HealthController;
class QVL_CarControllerV3;
class WheelColliderCarController;

/// Casts one ray ahead along each lane and lists the lanes that an obstacle or a traffic car blocks.
class EnemyObstacleCaster : public engine::Component {
public:
    float _raycastDistance = 50;
    engine::Vec3 _rayCastOffset{0};
    engine::Vec3 _raycastDirection{0, 0, 1};
    std::vector<float> _lanes;
    std::vector<int> _obstacleLaneIndices; ///< Blocked in the last physics step.

    /// The lanes that are not blocked, in order.
    std::vector<int> GetFreeLanesIndex() const;
    void Initialize(std::vector<float> lanes) { _lanes = std::move(lanes); }

private:
    void onPhysicsStep() override;
};

/// The driver of a race bot on the straight road: full throttle up to its top speed, a lane that it keeps or changes
/// for what blocks it, and a new start behind the player when it falls off.
class Enemy : public engine::Component {
public:
    static constexpr float minSpeed = 100; ///< km/h; the tuning keeps the top speed within these.
    static constexpr float maxSpeed = 999;

    engine::Ref<EnemyObstacleCaster> _enemyObstacleCaster;
    float _maxSpeed = 9999;    ///< km/h.
    float _hotStartForce = 10; ///< m/s along its forward at every start.
    engine::Ref<BotManager> _botManager;
    engine::Ref<HealthController> _healthController;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<WheelColliderCarController> _carController;
    float _laneChangeInterval = 3; ///< Seconds in a free lane before a lane picked at random.
    float _steeringMultiplier = 1;
    float _velocityDempfMultiplier = 0.2f;
    float _fallHeight = -10;
    float _finalSteerMultiplier = 0.1f;
    engine::Ref<QVL_CarControllerV3> _targetCar;
    std::vector<float> _lanes;
    float _laneChangeTimer = 0;
    float _stuckTimer = 0;
    engine::Vec3 _lastPosition{0};
    engine::Vec3 _startPosition{0};
    engine::Vec3 _defaultRotation{0}; ///< Euler degrees, each 0..360.
    int _currentLaneIndex = 0;

    engine::Rigidbody* Rigidbody() const { return _rigidbody.get(); }
    WheelColliderCarController* CarController() const { return _carController.get(); }

    void HotStart();
    /// Back to its pose at creation, repaired, with its start speed.
    void Reload();
    void SetMaxSpeed(float speed);
    void SetHotStartForce(float force);
    void Initialize(std::vector<float> lanes);

private:
    void onCreate() override;
    void onDestroy() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onCarChanged(QVL_CarControllerV3& car);
    void onDeath(engine::Transform* damageFrom);
    void checkSpeed();
    void chooseLane();
    void steer();
    void checkFall();
    void resetPose(engine::Vec3 position);
    void takeNearestLane();
};

} // namespace game
