#include "game/modes/challenges/challenge_area.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/lens_flare.hpp"
#include "game/cameras/helpers/followers.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/modes/challenges/run_for_life.hpp"
#include "game/modes/challenges/scenario_manager.hpp"
#include "game/modes/challenges/trucks.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float restingHeight = 0.15f; // Metres above the mark at which a respawn puts the car down.

} // namespace

std::optional<Vec3> ChallengeArea::carOnMark() const {
    if (!gameplayManager::instance || !gameplayManager::instance->car)
        return std::nullopt;
    return transform().pointToLocal(gameplayManager::instance->car->transform().position());
}

void ChallengeArea::onUpdate() {
    const std::optional<Vec3> car = carOnMark();
    if (!car)
        return;
    keepChasePace();
    const bool onMark = glm::length(Vec2(car->x, car->z)) < markRadius;
    const bool inArea = std::abs(car->x) <= reach && car->z >= -reach && car->z <= length + reach;
    if (!running && onMark)
        begin();
    else if (running && !inArea)
        end();
}

void ChallengeArea::keepChasePace() {
    // The chase moves so far a physics step, and the player chooses how long a step is.
    if (running && challenge)
        if (auto* run = challenge->getInChildren<runForLifeScenario>(); run && run->cam)
            run->cam->speed = chaseSpeed * Time::stepLength();
}

void ChallengeArea::onEnable() {
    resetButton::OnResetCar.add(this, &ChallengeArea::afterRespawn);
}

void ChallengeArea::onDisable() {
    resetButton::OnResetCar.removeAll(this);
    if (running)
        end();
}

void ChallengeArea::afterRespawn() {
    // A respawn restarts the challenge from its mark, wherever the nearest place for a respawn was.
    const std::optional<Vec3> car = carOnMark();
    if (!running || !car || glm::length(Vec2(car->x, car->z)) < markRadius)
        return;
    gameplayManager::instance->car->placeAtRest(
        {transform().position() + Vec3(0, restingHeight, 0), transform().rotation()});
    start();
}

void ChallengeArea::begin() {
    if (!challenge)
        return;
    running = true;
    challenge->setActive(true);
    if (controls)
        controls->setActive(true);
    setPlayerCamera(false);
    scenarioManager* hub = scenarioManager::instance.get();
    if (auto* trucks = challenge->getInChildren<twoTrucksScenario>()) {
        if (hub)
            hub->scenarioTwoTrucks = trucks;
        // The test sets how hard the panels are, which a force that follows the speed would undo.
        if (CollisionManager::instance)
            dynamicCollision = std::exchange(CollisionManager::instance->dynamicCollisionForce, false);
    }
    if (auto* run = challenge->getInChildren<runForLifeScenario>(); run && hub)
        hub->scenarioRunForLife = run;
    start();
}

void ChallengeArea::start() {
    if (auto* trucks = challenge->getInChildren<twoTrucksScenario>())
        trucks->repair();
    if (auto* run = challenge->getInChildren<runForLifeScenario>()) {
        run->repair();
        keepChasePace();
    }
}

void ChallengeArea::end() {
    running = false;
    if (!challenge)
        return;
    scenarioManager* hub = scenarioManager::instance.get();
    if (auto* trucks = challenge->getInChildren<twoTrucksScenario>(Inactive::Include)) {
        if (hub && hub->scenarioTwoTrucks == trucks)
            hub->scenarioTwoTrucks = nullptr;
        // The panels were softened for the test alone.
        if (CollisionManager::instance) {
            CollisionManager::instance->collisionForce = 1;
            CollisionManager::instance->dynamicCollisionForce = dynamicCollision;
        }
    }
    if (auto* run = challenge->getInChildren<runForLifeScenario>(Inactive::Include)) {
        if (hub && hub->scenarioRunForLife == run)
            hub->scenarioRunForLife = nullptr;
        if (run->cam)
            run->cam->repair();
        // The chase put the tail lamps out, for its own view only.
        if (bodyMesh::instance)
            for (const Ref<LensFlare>& light : bodyMesh::instance->backlights)
                if (light)
                    light->object().setActive(true);
    }
    challenge->setActive(false);
    if (controls)
        controls->setActive(false);
    setPlayerCamera(true);
}

void ChallengeArea::setPlayerCamera(bool shown) {
    if (!view)
        return;
    Camera* player = gameplayManager::instance ? gameplayManager::instance->camMain.get() : nullptr;
    // Drawing the player's view as well, under the challenge's, would only cost time.
    if (player)
        player->setEnabled(shown);
    view->setEnabled(!shown);
    // The rain goes with the view that is in use.
    copyPostCam* players = player ? player->object().get<copyPostCam>() : nullptr;
    copyPostCam* own = view->object().get<copyPostCam>();
    if (own && players && !own->rainPos)
        own->rainPos = players->rainPos;
    if (copyPostCam* follower = shown ? players : own)
        follower->refresh();
}

} // namespace game
