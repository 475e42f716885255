#include "game/modes/challenges/trucks.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float drivePeriod = 0.002f; ///< Seconds of game time between two moves of a truck.
constexpr float softCollisionForce = 0.2f;

Rigidbody* playerBody() {
    const gameplayManager* hub = gameplayManager::instance.get();
    return hub && hub->car ? hub->car->rigid.get() : nullptr;
}

void launch(Rigidbody* body, Vec3 velocity, Vec3 angularVelocity) {
    if (!body)
        return;
    body->setVelocity(velocity);
    body->setAngularVelocity(angularVelocity);
}

} // namespace

void moveFixedUpdate::onCreate() {
    initPos = transform().position();
    body_ = object().get<Rigidbody>();
}

/// It goes as far in each physics step as its moves of a fixed distance every 0.002 s would take it. Moved in those
/// jumps, it seemed to whatever measured it once a step to go by turns a quarter faster and a twentieth slower than it
/// does, and shoved a car that it hit faster than itself.
void moveFixedUpdate::onPhysicsStep() {
    const Vec3 to = transform().position() + transform().forward() * (speed * Time::delta() / drivePeriod);
    if (body_ && body_->isKinematic())
        body_->movePosition(to); // So that it has the speed of its move.
    else
        transform().setPosition(to);
}

void moveFixedUpdate::onUpdate() {
    if (useDelay) {
        delay -= Time::delta();
        if (delay <= 0) {
            delay = maxDelay;
            useDelay = false;
        }
    } else if (!move) {
        speed = speed > 0 ? speed - stopSpeed * Time::delta() : 0;
        if (speed <= 0)
            speed = 0;
    }
}

void moveFixedUpdate::repair() {
    move = true;
    speed = initSpeed;
    transform().setPosition(initPos);
    useDelay = true;
}

void truckScenario::takeCar() {
    if (!rigid)
        rigid = playerBody();
}

void truckScenario::onUpdate() {
    takeCar();
    if (truck && softCollisionChecker::instance && softCollisionChecker::instance->penetrating)
        truck->move = false;
}

void truckScenario::repair() {
    if (truck)
        truck->repair();
    takeCar();
    launch(rigid.get(), initVelocity, initAngularVelocity);
}

void twoTrucksScenario::onStart() {
    nowWaitChangeStiff = true;
    waitChangeStiff = waitChangeStiffMax;
    rigid = playerBody();
    collisionManager = CollisionManager::instance;
}

void twoTrucksScenario::onUpdate() {
    if (!rigid)
        rigid = playerBody();
    if (nowWaitChangeStiff) {
        waitChangeStiff -= Time::delta();
        if (waitChangeStiff <= 0) {
            if (collisionManager)
                collisionManager->collisionForce = softCollisionForce;
            waitChangeStiff = waitChangeStiffMax;
            nowWaitChangeStiff = false;
        }
    }
    if (Input::wasPressed(Key::P) || Input::wasPressed(Key::O))
        repair();
}

void twoTrucksScenario::repair() {
    if (collisionManager)
        collisionManager->collisionForce = 1;
    nowWaitChangeStiff = true;
    waitChangeStiff = waitChangeStiffMax;
    for (std::size_t i = 0; i < std::min<std::size_t>(trucks.size(), 2); ++i)
        if (trucks[i])
            trucks[i]->repair();
    if (deformationTest::instance)
        deformationTest::instance->repair();
    if (!rigid)
        rigid = playerBody();
    launch(rigid.get(), initVelocity, initAngularVelocity);
}

} // namespace game
