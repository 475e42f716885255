#include "game/cameras/mode_cameras.hpp"

#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/physics.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_scene_manager.hpp"

namespace game {

using namespace engine;

namespace {

/// Null unless the scene has a rig that is following a car.
QVL_Camera* followingRig() {
    QVL_Camera* rig = QVL_SceneManager::Instance()->activePlayerCamera.get();
    return rig && rig->playerCar ? rig : nullptr;
}

} // namespace

void QVL_FixedCamera::onLateUpdate() {
    constexpr float passingFieldOfView = 70; // Degrees, while the car is within a tenth of the reach.
    constexpr float zoomHaste = 1.5f;        // Fully zoomed in at two thirds of the reach.
    constexpr float lead = 0.05f;            // Metres that it looks ahead of the car, per km/h.
    constexpr float drift = 0.02f;           // m/s that it moves against the car, per km/h.

    QVL_Camera* rig = canTrackNow ? followingRig() : nullptr;
    if (!rig)
        return;
    const Pose car = rig->playerCar->transform().drawnPose();
    const Vec3 heading = car.rotation * Axis::forward;
    const float speed = rig->playerCar->speed;
    const float gap = distance(transform().position(), car.position);

    const float widest = gap <= maxDistance / 10 ? passingFieldOfView : maximumFOV;
    rig->targetFieldOfView = lerp(widest, minimumFOV, gap * zoomHaste / maxDistance);
    transform().translate(transform().directionToWorld(-heading * speed * drift * Time::delta()));
    transform().lookAt(car.position + heading * speed * lead);
    if (gap > maxDistance)
        ChangePosition();
}

void QVL_FixedCamera::ChangePosition() {
    constexpr float spread = 15;       // Degrees to either side of the car's heading.
    constexpr float lowestAim = 0.5f;  // Metres.
    constexpr float highest = 5;       // Metres.
    constexpr float wallClearance = 5; // Metres.
    constexpr float shareOfReach = 0.9f;

    const QVL_Camera* rig = canTrackNow ? followingRig() : nullptr;
    if (!rig)
        return;
    const Transform& car = rig->playerCar->transform();
    // The one draw also serves as a height in metres, so that low and high shots alternate.
    const float angle = Random::global().range(-spread, spread);
    const Vec3 direction = rotationAbout(car.up(), angle) * car.forward();

    const auto hit = Physics::raycast({car.position(), direction}, maxDistance, allLayers, Triggers::Ignore);
    if (hit && !hit->collider->transform().isUnder(car)) {
        transform().setPosition(hit->point);
        transform().lookAt(car.position() + Axis::up * clamp(angle, lowestAim, highest));
        transform().translate(transform().forward() * wallClearance);
    } else {
        transform().setPosition(car.position() + Axis::up * clamp(angle, 0, highest) +
                                direction * maxDistance * shareOfReach);
    }
}

void QVL_CinematicCamera::onLateUpdate() {
    if (const QVL_Camera* rig = followingRig())
        transform().setPose({rig->playerCar->transform().drawnPose().position,
                             rotationAbout(Axis::up, turnRate * Time::unscaledDelta()) * transform().rotation()});
}

} // namespace game
