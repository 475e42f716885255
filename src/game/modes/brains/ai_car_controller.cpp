/*
 * Builds the behaviour trees of three kinds of bot car. Where a tree has several branches, a
 * selector holds them in order of priority: the first that does not fail takes the frame, and
 * those after it are not evaluated. The leaves are lambdas that call the bot's components, so
 * conditions are read afresh on each evaluation. The scenario bot also listens for the player's
 * reset and returns to its first pose, while the crash bot moves itself with forces.
 */
#include "game/modes/brains/ai_car_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/modes/arena/arena_controller.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/brains/bot_behaviours.hpp"
#include "game/modes/scenario/scenario_content.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/bots/bot_ai_settings_context.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

// The role is read once, while the tree is built, so changing it later does not change the
// branches.
void AICarController::Initialize(ArenaController* arenaController, BotBehaviourType botBehaviourType) {
    _arenaController = arenaController;
    _botBehaviourType = botBehaviourType;
}

NodePtr AICarController::roleNode() {
    switch (_botBehaviourType) {
    case BotBehaviourType::Attack:
        // Retreat comes before following. A sequence does not stop at Running, so the timer's
        // Running lets the retreat leaf act; its Failure during the cooldown ends that branch and
        // hands the frame to following. Both are reached only while deadLeaf returns Failure.
        return std::make_unique<Selector>(
            nodes(std::make_unique<FunctionalNode>([this] { return deadLeaf(*_healthController, *_carController); }),
                  std::make_unique<Sequence>(
                      nodes(std::make_unique<ConditionNode>([this] { return _retreat->IsCanRetreatFromTarget(); }),
                            std::make_unique<TimerNode>(_cooldownForRetreat, _retreatDuration),
                            std::make_unique<FunctionalNode>([this] { return _retreat->Evaluate(); }))),
                  std::make_unique<Sequence>(
                      nodes(std::make_unique<ConditionNode>([this] { return _followTarget->IsCanFollow(); }),
                            std::make_unique<FunctionalNode>([this] { return _followTarget->Evaluate(); })))));
    case BotBehaviourType::Block:
        return std::make_unique<FunctionalNode>([this] { return _blockTargetBehaviour->Evaluate(); });
    case BotBehaviourType::Random:
        return std::make_unique<FunctionalNode>([this] { return _drunkBehaviour->Evaluate(); });
    }
    return nullptr;
}

NodePtr AICarController::SetupTree() {
    // The settings must be read before roleNode, which hands both durations to the timer node.
    _cooldownForRetreat = BotAISettingsContext::CooldownForRetreat;
    _retreatDuration = BotAISettingsContext::RetreatDuration;
    NodePtr node = roleNode();
    if (!node || !_arenaController)
        return node;
    // Until the countdown is over the gate runs, so the role's node is never reached and the car stands.
    auto countdownGate = std::make_unique<FunctionalNode>([this] {
        // Failure is what opens the gate, since the selector then moves on to the role.
        return _arenaController && _arenaController->CountdownFinished() ? TaskStatus::Failure : TaskStatus::Running;
    });
    return std::make_unique<Selector>(nodes(std::move(countdownGate), std::move(node)));
}

void ScenarioAICarBehaviour::onCreate() {
    _botManager = object().get<BotManager>();
    _rigidbody = object().get<Rigidbody>();
    _savedSpawnPosition = transform().position();
    _savedSpawnRotation = transform().rotation();
    if (!_botManager)
        Log::error("BOT DONT HAVE BOT MANAGER ({})", object().name);
    if (!_rigidbody)
        Log::error("BOT DONT HAVE RIGIDBODY ({})", object().name);
    if (_scenarioContentSwitcher)
        _scenarioContentSwitcher->OnInitializationCompleted.add(this, &ScenarioAICarBehaviour::contentReady);
}

void ScenarioAICarBehaviour::onDestroy() {
    if (_scenarioContentSwitcher)
        _scenarioContentSwitcher->OnInitializationCompleted.remove(this, &ScenarioAICarBehaviour::contentReady);
    resetButton::OnResetCar.remove(this, &ScenarioAICarBehaviour::playerRespawned);
}

void ScenarioAICarBehaviour::contentReady() {
    // Only a bot of the level in play chases; the others stay switched off with their levels.
    if (object().isActiveInHierarchy())
        resetButton::OnResetCar.add(this, &ScenarioAICarBehaviour::playerRespawned);
}

// Also brings back a bot that was switched off after it subscribed. Inputs and velocities are
// cleared so that nothing from the chase carries the car away from its spawn, and activation comes
// last, once the pose is restored and the repair called.
void ScenarioAICarBehaviour::playerRespawned() {
    if (_carController)
        _carController->brakeInput = _carController->motorInput = _carController->steerInput = 0;
    if (_rigidbody) {
        _rigidbody->setVelocity(Vec3(0));
        _rigidbody->setAngularVelocity(Vec3(0));
    }
    transform().setPose({_savedSpawnPosition, _savedSpawnRotation});
    if (_botManager)
        _botManager->Repair(false);
    object().setActive(true);
}

NodePtr ScenarioAICarBehaviour::SetupTree() {
    // The leaves dereference the health controller, car controller and follow target without a
    // test, so all three must be set.
    return std::make_unique<Selector>(
        nodes(std::make_unique<FunctionalNode>([this] { return deadLeaf(*_healthController, *_carController); }),
              std::make_unique<Sequence>(
                  nodes(std::make_unique<ConditionNode>([this] { return _followTarget->IsCanFollow(); }),
                        std::make_unique<FunctionalNode>([this] { return _followTarget->Evaluate(); })))));
}

bool CarCrashAI::PlayerInRange() const {
    return Player && distance(transform().position(), Player->position()) <= attackRange;
}

TaskStatus CarCrashAI::AttackPlayer() {
    if (!Player || !carRigidbody)
        return TaskStatus::Failure;
    Vec3 toPlayer = Player->position() - transform().position();
    // Normalising a zero vector would give NaN, so a car exactly on the target gets no push.
    toPlayer = glm::length(toPlayer) > 0 ? glm::normalize(toPlayer) : Vec3(0);
    carRigidbody->addForce(toPlayer * speed, ForceMode::Acceleration);
    const Vec3 forward = transform().forward();
    // In degrees. At 90, with a step of 0.02 s and the default steerForce, the torque is 90 * 1000
    // * 0.02 = 1800, and the front wheels are shown turned by 27.
    const float angle = signedAngle(forward, toPlayer, Axis::up);
    carRigidbody->addTorque(Axis::up * angle * steerForce * Time::stepLength());
    if (frontWheels)
        frontWheels->setLocalRotation(fromEuler(0, angle * 0.3f, 0));
    return TaskStatus::Running;
}

TaskStatus CarCrashAI::Idle() {
    if (carRigidbody)
        carRigidbody->drag = 3;
    return TaskStatus::Running;
}

NodePtr CarCrashAI::SetupTree() {
    // The player's car is made as the scene starts, so a scene cannot name it: without a target, it chases that car.
    if (!Player && gameplayManager::instance && gameplayManager::instance->car)
        Player = gameplayManager::instance->car->transform();
    // Out of range, or without a target or body, the sequence fails and the car idles.
    return std::make_unique<Selector>(
        nodes(std::make_unique<Sequence>(nodes(std::make_unique<ConditionNode>([this] { return PlayerInRange(); }),
                                               std::make_unique<FunctionalNode>([this] { return AttackPlayer(); }))),
              std::make_unique<FunctionalNode>([this] { return Idle(); })));
}

} // namespace game
