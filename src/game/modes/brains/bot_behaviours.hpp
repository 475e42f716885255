#pragma once

#include "game/modes/brains/behavior_tree.hpp"

// The leaves of the bots' brains: each drives the bot car by writing its three inputs.

namespace game {

class BotContext;
class WheelColliderCarController;

/// Drives at the target, reversing round when it is behind.
class FollowTarget : public engine::Component {
public:
    engine::Ref<WheelColliderCarController> _carController;
    float _followDistance = 50;         ///< Metres within which it goes for the target.
    float _maxSpeed = 20;               ///< m/s above which it brakes.
    float _steerCrossMultiplier = 2;    ///< Steer per unit of the sideways share of the way to the target.
    float _motorInputForward = 1;       ///< With the target ahead.
    float _motorInputBackward = 0;      ///< With the target beside it, a little behind.
    float _reverseDotThreshold = -0.5f; ///< Below this share ahead, the target counts as behind.
    float _reverseMotorInput = 0.5f;    ///< Throttle for turning round, slowly.
    float _reverseBrakeForce = 0.7f;    ///< Braking first, when too fast to turn round.
    float _minSpeedForReverse = 5;      ///< m/s.
    engine::Ref<BotContext> _botContext;

    bool IsCanFollow() const;
    TaskStatus Evaluate();
};

/// Gets straight away from a target that is too close: backs off one ahead, drives off from one behind.
class Retreat : public engine::Component {
public:
    engine::Ref<WheelColliderCarController> _carController;
    float _retreatDistanceToTarget = 2; ///< Metres; taken from the bots' settings at start.
    float _retreatMotorInput = -1;      ///< With the target ahead; the other way with it behind.
    engine::Ref<BotContext> _botContext;

    bool IsCanRetreatFromTarget() const;
    TaskStatus Evaluate();

private:
    void onStart() override;
};

/// Gets in front of the target, a little to the side it comes from.
class BlockTargetBehaviour : public engine::Component {
public:
    engine::Ref<WheelColliderCarController> _carController;
    float _leadDistance = 8; ///< Metres ahead of the target to aim at.
    float _steerGain = 2;
    float _maxSpeed = 15;    ///< m/s.
    float _stopDistance = 3; ///< Metres from the aim point at which it stops.
    engine::Ref<BotContext> _botContext;

    bool IsCanBlock() const;
    TaskStatus Evaluate();
};

/// Drives about at random, changing its mind every so often.
class DrunkBehaviour : public engine::Component {
public:
    engine::Ref<WheelColliderCarController> _carController;
    float _decisionInterval = 2; ///< Seconds.

    TaskStatus Evaluate();

private:
    void onStart() override;
    void decide();

    double _nextDecisionTime = 0;
    float _motorInput = 0;
    float _steerInput = 0;
    float _brakeInput = 0;
};

/// While the bot lives it fails; a dead bot's car coasts and the rest of the tree is skipped.
class HealthController;
TaskStatus deadLeaf(const HealthController& health, WheelColliderCarController& car);

} // namespace game
