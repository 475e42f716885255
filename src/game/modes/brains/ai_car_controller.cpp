#include "game/modes/brains/ai_car_controller.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/modes/arena/arena_controller.hpp"
#include "game/modes/brains/bot_behaviours.hpp"
#include "game/vehicles/bots/bot_ai_settings_context.hpp"

namespace game {

using namespace engine;

void AICarController::Initialize(ArenaController* arenaController, BotBehaviourType botBehaviourType) {
    _arenaController = arenaController;
    _botBehaviourType = botBehaviourType;
}

NodePtr AICarController::roleNode() {
    switch (_botBehaviourType) {
    case BotBehaviourType::Attack:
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
    _cooldownForRetreat = BotAISettingsContext::CooldownForRetreat;
    _retreatDuration = BotAISettingsContext::RetreatDuration;
    NodePtr node = roleNode();
    if (!_arenaController || !node)
        return node;
    // Until the countdown is over the gate runs, so the role's node is never reached and the car stands.
    auto gate = std::make_unique<FunctionalNode>([this] {
        return _arenaController && _arenaController->CountdownFinished() ? TaskStatus::Failure : TaskStatus::Running;
    });
    return std::make_unique<Selector>(nodes(std::move(gate), std::move(node)));
}

bool CarCrashAI::PlayerInRange() const {
    return Player && distance(transform().position(), Player->position()) <= attackRange;
}

TaskStatus CarCrashAI::AttackPlayer() {
    if (!Player || !carRigidbody)
        return TaskStatus::Failure;
    Vec3 toPlayer = Player->position() - transform().position();
    toPlayer = glm::length(toPlayer) > 0 ? glm::normalize(toPlayer) : Vec3(0);
    carRigidbody->addForce(toPlayer * speed, ForceMode::Acceleration);
    const Vec3 forward = transform().forward();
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
    return std::make_unique<Selector>(
        nodes(std::make_unique<Sequence>(nodes(std::make_unique<ConditionNode>([this] { return PlayerInRange(); }),
                                               std::make_unique<FunctionalNode>([this] { return AttackPlayer(); }))),
              std::make_unique<FunctionalNode>([this] { return Idle(); })));
}

} // namespace game
