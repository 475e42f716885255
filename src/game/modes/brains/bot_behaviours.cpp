/*
 * Turns the positions of a bot and its target into throttle, steering and brake inputs for the
 * bot's car. The behaviours that go by a target work it out from the current transforms at every
 * evaluation, while DrunkBehaviour holds a random choice for a while. The IsCan checks only read,
 * so a tree can ask them before it lets a behaviour drive. A driving behaviour gives Running, at
 * which a Selector stops. They write to the same car inputs, so within one walk of a tree the last
 * write stands.
 */
#include "game/modes/brains/bot_behaviours.hpp"

#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/modes/brains/bot_context.hpp"
#include "game/vehicles/bots/bot_ai_settings_context.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float tinyDistance = 0.00001f;

// Two points closer than tinyDistance give a zero vector instead of a division by almost nothing;
// every dot product taken with it is then 0, which counts as neither ahead nor behind.
Vec3 directionTo(Vec3 from, Vec3 to) {
    const Vec3 way = to - from;
    const float length = glm::length(way);
    return length < tinyDistance ? Vec3(0) : way / length;
}

/// Positive when `direction` lies to the right of `forward`, seen from above.
float sideways(Vec3 direction, Vec3 forward) {
    // With forward (0, 0, 1) and direction (1, 0, 0) this gives 1 * 1 - 0 * 0 = 1, a target
    // squarely to the right. Height plays no part in it.
    return direction.x * forward.z - direction.z * forward.x;
}

float speedOf(const WheelColliderCarController& car) {
    return car.Rigidbody ? car.Rigidbody->speed() : 0;
}

Vec3 velocityOf(const WheelColliderCarController& car) {
    return car.Rigidbody ? car.Rigidbody->velocity() : Vec3(0);
}

} // namespace

TaskStatus deadLeaf(const HealthController& health, WheelColliderCarController& car) {
    // Failure lets a Selector go on to the living bot's behaviours, whereas Running stops it here,
    // so that no later child writes the inputs again.
    if (health.IsAlive())
        return TaskStatus::Failure;
    car.brakeInput = car.motorInput = car.steerInput = 0;
    return TaskStatus::Running;
}

bool FollowTarget::IsCanFollow() const {
    const Transform* target = _botContext->target();
    return target && distance(transform().position(), target->position()) < _followDistance;
}

TaskStatus FollowTarget::Evaluate() {
    const Transform* target = _botContext->target();
    if (!target)
        return TaskStatus::Running;
    WheelColliderCarController& car = *_carController;
    const Vec3 toTarget = directionTo(transform().position(), target->position());
    const Vec3 forward = transform().forward();
    const float speed = speedOf(car);
    const float ahead = dot(toTarget, forward);
    const float side = sideways(toTarget, forward);
    // Both vectors have unit length, so the default threshold of -0.5 means more than 120 degrees
    // off the nose. Above 5 m/s the bot brakes without throttle first, then turns round on full
    // lock at half throttle.
    if (ahead < _reverseDotThreshold) {
        const bool tooFast = speed > _minSpeedForReverse;
        car.motorInput = tooFast ? 0 : _reverseMotorInput;
        car.brakeInput = tooFast ? _reverseBrakeForce : 0;
        car.steerInput = side > 0 ? 1 : -1;
        return TaskStatus::Running;
    }
    // From straight abeam back to the threshold the default throttle is 0, so the car rolls while
    // it steers. A sideways share of 0.3 gives a steer of 0.6, and from 0.5 on it is full lock.
    car.motorInput = ahead > 0 ? _motorInputForward : _motorInputBackward;
    car.steerInput = std::clamp(side * _steerCrossMultiplier, -1.f, 1.f);
    car.brakeInput = speed > _maxSpeed ? 1 : 0;
    return TaskStatus::Running;
}

void Retreat::onStart() {
    if (!_botContext)
        _botContext = object().get<BotContext>();
    // This replaces whatever distance was set on the component, so the bots' settings decide it.
    _retreatDistanceToTarget = BotAISettingsContext::RetreatDistanceToTarget;
}

bool Retreat::IsCanRetreatFromTarget() const {
    const Transform* target = _botContext ? _botContext->target() : nullptr;
    return target && distance(transform().position(), target->position()) < _retreatDistanceToTarget;
}

TaskStatus Retreat::Evaluate() {
    // Away from the target, forwards when it is behind: always in reverse, a bot would back into a player behind it
    // at full throttle and push him along, rather than retreat.
    const Transform* target = _botContext ? _botContext->target() : nullptr;
    const bool targetBehind =
        target && dot(directionTo(transform().position(), target->position()), transform().forward()) < 0;
    _carController->steerInput = 0;
    // The default _retreatMotorInput is -1, so a target ahead gives -1 and one behind gives 1.
    // Without a target, or with one at the same spot, the bot counts it as not behind and backs
    // off.
    _carController->motorInput = targetBehind ? -_retreatMotorInput : _retreatMotorInput;
    return TaskStatus::Running;
}

bool BlockTargetBehaviour::IsCanBlock() const {
    return _botContext && _botContext->target();
}

TaskStatus BlockTargetBehaviour::Evaluate() {
    const Transform* target = _botContext ? _botContext->target() : nullptr;
    // Failure, unlike the Running that FollowTarget gives here, lets a Selector try its next
    // child.
    if (!target)
        return TaskStatus::Failure;
    WheelColliderCarController& car = *_carController;
    const Vec3 position = transform().position();
    const Vec3 targetAt = target->position();
    const Vec3 targetForward = target->forward();
    const Vec3 targetRight = target->right();
    const Vec3 fromTarget = position - targetAt;

    Vec3 offset(0);
    // A negative dot product means the bot is still behind the target. With a lead of 8 the aim
    // point then moves 8 * 0.6 = 4.8 m to the bot's own side; once level or in front, the bot aims
    // straight ahead of the target.
    if (dot(targetForward, fromTarget) < 0) {
        // From behind, it goes round on the side it is on rather than through the target.
        const float side = dot(fromTarget, targetRight) >= 0 ? 1.f : -1.f;
        offset = side * targetRight * (_leadDistance * 0.6f);
    }
    const Vec3 aim = targetAt + targetForward * _leadDistance + offset;
    const Vec3 toAim = directionTo(position, aim);
    const float away = distance(aim, position);
    const Vec3 forward = transform().forward();
    car.steerInput = std::clamp(sideways(toAim, forward) * _steerGain, -1.f, 1.f);
    if (away < _stopDistance) {
        car.motorInput = 0;
        car.brakeInput = 1;
        return TaskStatus::Running;
    }
    // Braking grows as the bot nears the aim point and as it closes in faster. With the defaults,
    // 4 m away and closing at 7.5 m/s gives about 0.5 * 0.5 = 0.25. The small term keeps a
    // _maxSpeed of 0 from dividing by zero.
    const float closeness = clamp01(clamp01((_leadDistance - away) / _leadDistance) *
                                    clamp01(dot(toAim, velocityOf(car)) / (_maxSpeed + 0.0001f)));
    const float overSpeed = speedOf(car) > _maxSpeed ? 1.f : 0.f;
    car.brakeInput = std::max(closeness, overSpeed);
    // The brake takes its share off the throttle: a brake of 0.25 leaves at most 0.75, and at full
    // brake above _maxSpeed none is left. An aim point behind gives a negative value, so the bot
    // backs towards it.
    car.motorInput = std::clamp(dot(toAim, forward), -1.f, 1.f) * (1 - car.brakeInput);
    return TaskStatus::Running;
}

void DrunkBehaviour::onStart() {
    // The first evaluation after the start is thus already due for a decision.
    _nextDecisionTime = Time::now();
}

void DrunkBehaviour::decide() {
    Random& random = Random::global();
    const int kind = random.range(0, 4);
    _steerInput = random.range(-1.f, 1.f);
    // Cleared for each decision, or the full brake of case 1 would carry over into the next one.
    _brakeInput = 0;
    switch (kind) {
    case 0:
        _motorInput = random.range(0.5f, 1.f);
        break;
    case 1:
        _motorInput = 0;
        _brakeInput = 1;
        break;
    case 2:
        _motorInput = random.range(-1.f, -0.3f);
        break;
    default:
        _motorInput = random.range(0.3f, 0.8f);
        break;
    }
    // Counted from now and not from the last due time, so a bot whose behaviour was not evaluated
    // for a while makes one new decision, not a run of overdue ones.
    _nextDecisionTime = Time::now() + _decisionInterval;
}

TaskStatus DrunkBehaviour::Evaluate() {
    if (Time::now() >= _nextDecisionTime)
        decide();
    _carController->motorInput = _motorInput;
    _carController->steerInput = _steerInput;
    _carController->brakeInput = _brakeInput;
    return TaskStatus::Running;
}

} // namespace game
