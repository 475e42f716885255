#pragma once

#include "engine/math/rotation.hpp"
#include "engine/text/enum_names.hpp"
#include "game/modes/brains/behavior_tree.hpp"

#include <array>

namespace engine {
class Rigidbody;
}

namespace game {

class ArenaController;
class BlockTargetBehaviour;
class BotManager;
class DrunkBehaviour;
class FollowTarget;
class HealthController;
class Retreat;
class ScenarioContentSwitcher;
class WheelColliderCarController;

/// An arena bot's brain, by the role the match gives it. It holds still until the start countdown is over.
class AICarController : public Tree {
public:
    enum class BotBehaviourType { Attack, Block, Random };

    engine::Ref<WheelColliderCarController> _carController;
    engine::Ref<FollowTarget> _followTarget;
    engine::Ref<Retreat> _retreat;
    float _cooldownForRetreat = 5; ///< Seconds; taken from the bots' settings when the tree is built.
    float _retreatDuration = 3;    ///< Seconds; likewise.
    engine::Ref<HealthController> _healthController;
    engine::Ref<BlockTargetBehaviour> _blockTargetBehaviour;
    engine::Ref<DrunkBehaviour> _drunkBehaviour;
    engine::Ref<ArenaController> _arenaController;
    BotBehaviourType _botBehaviourType = BotBehaviourType::Attack;

    /// Before the tree is built, right after the bot is made.
    void Initialize(ArenaController* arenaController, BotBehaviourType botBehaviourType);
    BotBehaviourType Role() const { return _botBehaviourType; }

protected:
    NodePtr SetupTree() override;

private:
    NodePtr roleNode();
};

constexpr auto enumNames(AICarController::BotBehaviourType) {
    using enum AICarController::BotBehaviourType;
    return std::to_array<engine::EnumName<AICarController::BotBehaviourType>>(
        {{Attack, "Attack"}, {Block, "Block"}, {Random, "Random"}});
}

/// A bot of a scenario level that chases the player, and goes back to where it stood when the player respawns.
class ScenarioAICarBehaviour : public Tree {
public:
    engine::Ref<WheelColliderCarController> _carController;
    engine::Ref<HealthController> _healthController;
    engine::Ref<FollowTarget> _followTarget;
    engine::Ref<ScenarioContentSwitcher> _scenarioContentSwitcher; ///< Of the scene; says when the level is laid out.

protected:
    NodePtr SetupTree() override;

private:
    void onCreate() override;
    void onDestroy() override;
    void contentReady();
    void playerRespawned();

    engine::Ref<BotManager> _botManager;
    engine::Vec3 _savedSpawnPosition{0};
    engine::Quat _savedSpawnRotation{1, 0, 0, 0};
    engine::Ref<engine::Rigidbody> _rigidbody;
};

/// A chaser pushed by physics alone, for a car without a drive.
class CarCrashAI : public Tree {
public:
    engine::Ref<engine::Rigidbody> carRigidbody;
    engine::Ref<engine::Transform> frontWheels; ///< Turned to show the steer; optional.
    engine::Ref<engine::Transform> Player;      ///< The target.
    float speed = 15;                           ///< m/s² of push towards the target.
    float steerForce = 1000;                    ///< Torque per degree of the angle to the target, per second of step.
    float attackRange = 20;                     ///< Metres.

    bool PlayerInRange() const;
    TaskStatus AttackPlayer();
    TaskStatus Idle();

protected:
    NodePtr SetupTree() override;
};

} // namespace game
