/*
 * Sets how long a physics step lasts and how often the collision tick fUpdate runs.
 * UpdateInvokeTime chooses the path: slow motion goes to retimeForSlowMotion, while normal time
 * restores a saved step and lets retimeBySpeed pick a period. Both set the step through setStep,
 * which keeps the force divisor in line with it, and the tick through restartTick.
 */
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/state/game_context.hpp"
#include "game/state/time_manager.hpp"

namespace game {
namespace {

using namespace engine;

constexpr float shortestStep = 0.002f; // s. The push-back is tuned for this.
constexpr float longestStep = 0.02f;   // s
constexpr float ticksPerMetre = 7;
constexpr float retimingSpeedChange = 5; // m/s

constexpr std::string_view _dynamicTickRateDisabledScenes[] = {"AccidentScenario", "EndlesRoadNight", "ChaseScenario",
                                                               "EndlesCity"};
constexpr float fixedRateForceDivisor = 10;

} // namespace

bool CollisionManager::isInFixedRateScene() {
    return std::ranges::count(_dynamicTickRateDisabledScenes, Scene::active().name()) > 0;
}

/// A force acts for one step, so the longer the step the more it must be divided by.
void CollisionManager::setStep(float seconds) {
    Time::setStepLength(seconds);
    // A step of 0.02 s gives 0.02 / 0.002 = 10. Fixed-rate scenes divide by 10 whatever step is
    // passed.
    multiplierForceDynamic = isInFixedRateScene() ? fixedRateForceDivisor : seconds / shortestStep;
}

void CollisionManager::setStepBySetting() {
    setStep(GameContext::Instance->PlayerProgress().SettingsData.EPM == 1 ? longestStep : shortestStep);
}

void CollisionManager::restartTick(float period) {
    latestInvokeTime = period;
    if (!tick_)
        tick_ = {this, &CollisionManager::fUpdate};
    // The old schedule goes first, or fUpdate would run at both periods.
    cancelCall(tick_);
    callEvery(period, tick_);
}

void CollisionManager::UpdateInvokeTime() {
    const bool fixedRate = isInFixedRateScene();
    if (!fixedRate && TimeManager::GetTimeScale() != 1) {
        retimeForSlowMotion();
        return;
    }
    if (!dynamicTickRate)
        setStep(shortestStep);
    else if (latestInvokeTimeSave)
        setStep(*std::exchange(latestInvokeTimeSave, std::nullopt));
    if (!fixedRate)
        retimeBySpeed();
}

void CollisionManager::retimeBySpeed() {
    const float speed = rigid->speed() + collisionChecker->fastestColliderSpeed();
    // Small changes of speed must not keep restarting the tick: once timed at 20 m/s, it is
    // retimed only above 25 or below 15.
    if (std::abs(latestInvokeTimeSpeed - speed) <= retimingSpeedChange)
        return;
    latestInvokeTimeSpeed = speed;
    if (scenarioDynamicCollision)
        collisionForce = std::min(collisionForce, maxCollisionForce);
    // At 20 m/s this is 1 / 140, about 0.0071 s. The longest step holds below about 7.1 m/s, the
    // shortest above about 71 m/s.
    const float period = clamp(1 / (ticksPerMetre * speed), shortestStep, longestStep);
    setStep(dynamicTickRate ? period : shortestStep);
    restartTick(period);
}

void CollisionManager::retimeForSlowMotion() {
    // Saved only once, since restartTick overwrites latestInvokeTime with the short period.
    if (!latestInvokeTimeSave)
        latestInvokeTimeSave = latestInvokeTime;
    if (latestInvokeTime == shortestStep)
        return;
    latestInvokeTimeSpeed = 0;
    setStep(shortestStep);
    restartTick(shortestStep);
}

} // namespace game
