/*
 * Tells from the car's motion whether it goes into a tunnel, and keeps rain out of its hull. The
 * trigger callbacks only note which hull is in the mouth; each frame then compares its way with
 * the way in, and a change is passed to the clouds and raised as an event. Apart from this, a
 * particle system is given the hull as the place where drops die.
 */
#include "game/environment/tunnel_rain.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "game/environment/clouds.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

void RainEnteringTunnel::Clouds_OnChangeMaxRainParticles(int obj) {
    if (rain)
        rain->maxParticles = obj;
}

void RainEnteringTunnel::onEnable() {
    clouds::OnChangeMaxRainParticles.add(this, &RainEnteringTunnel::Clouds_OnChangeMaxRainParticles);
    gameplayManager::OnChangeCar.add(this, &RainEnteringTunnel::onChangeCar);
}

void RainEnteringTunnel::onDisable() {
    clouds::OnChangeMaxRainParticles.removeAll(this);
    gameplayManager::OnChangeCar.removeAll(this);
}

void RainEnteringTunnel::takePlayer() {
    if (gameplayManager::instance && gameplayManager::instance->car)
        player = gameplayManager::instance->car->object();
}

void RainEnteringTunnel::onUpdate() {
    checkDistance();
    checkTunnel();
}

void RainEnteringTunnel::checkDistance() {
    if (!player || !rain)
        return;
    const bool near = distance(player->transform().position(), transform().position()) < enableParticleDistance;
    rain->object().setActive(near);
}

void RainEnteringTunnel::checkTunnel() {
    // A hull that went with its car, as in a car change, is no longer inside.
    if (isInsideTrigger && !car)
        isInsideTrigger = false;
    if (!isInsideTrigger || !target)
        return;
    // Only a car driving in goes in: one that stands in the mouth, or goes sideways, comes out.
    const Rigidbody* body = car->colSoft ? car->colSoft->body() : nullptr;
    // Without a body the way is zero, so the dot is 0 and the car counts as coming out.
    const Vec3 way = body ? normalized(body->velocity()) : Vec3(0);
    const Vec3 inwards = normalized(target->position() - transform().position());
    // At 0.7 the car may be about 45° off the way in; at 60° the dot is 0.5 and it counts as
    // coming out.
    const bool entering = dot(inwards, way) > enteringDot;
    if (entering == clouds::GetInTunnel())
        return;
    // Set before the event, so that a listener that asks the clouds gets the new state.
    clouds::SetInTunnel(entering);
    OnEnterTunnel.raise();
}

void RainEnteringTunnel::onTriggerEnter(Collider& other) {
    if (auto* hull = other.object().get<softCollisionChecker>()) {
        isInsideTrigger = true;
        car = hull;
    }
}

// The last decision is not undone here: a car that drove in is still in the tunnel once its hull
// has left the mouth.
void RainEnteringTunnel::onTriggerExit(Collider& other) {
    if (other.object().get<softCollisionChecker>())
        isInsideTrigger = false;
}

void RainEffect::onEnable() {
    gameplayManager::OnCarLoaded.add(this, &RainEffect::onCarLoaded);
}

void RainEffect::onDisable() {
    gameplayManager::OnCarLoaded.removeAll(this);
}

void RainEffect::onStart() {
    if (particleSystem)
        return;
    particleSystem = object().get<ParticleSystem>();
    shelter();
}

void RainEffect::shelter() {
    if (!particleSystem)
        particleSystem = object().get<ParticleSystem>();
    if (!particleSystem)
        return;
    triggerZone = softCollisionChecker::instance ? softCollisionChecker::instance->colSoft : nullptr;
    if (!triggerZone) {
        particleSystem->killsAt = nullptr;
        return;
    }
    constexpr float dropRadius = 0.01f; // Metres.
    // The lambda holds its own reference and tests it at each call, so with the collider gone no
    // drop is killed.
    particleSystem->killsAt = [zone = triggerZone](Vec3 point) {
        return zone && zone->penetration(point, dropRadius).has_value();
    };
}

} // namespace game
