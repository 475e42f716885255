/*
 * Ties the driver's viewpoint to the car and turns the head under it by drags. Creation joins its
 * body to the car's and closes the gap at once; each physics step then reads whether the driver
 * view is on. OnDrag only adds to two angles, which moveRot clamps and applies, or zeroes while
 * the view is off.
 */
#include "game/cameras/hood_camera.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/cameras/view_switcher.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

void QVL_HoodCamera::onCreate() {
    if (!driveCam) {
        object().destroy();
        return;
    }
    if (joint) {
        // The gameplay hub and its car must exist by now. The snap reads the connected body, so
        // this comes first.
        joint->setConnectedBody(gameplayManager::instance->car->object().get<Rigidbody>());
        snapToJoint();
    }
    dropLooseJoint();
}

/// It may be far from the car, and a joint closes a gap only at walking pace.
void QVL_HoodCamera::snapToJoint() {
    if (const Rigidbody* car = joint ? joint->connectedBody() : nullptr) {
        transform().translate(car->transform().pointToWorld(joint->connectedAnchor()) -
                              transform().pointToWorld(joint->anchor()));
        // Read after the move, so that it is the car's speed at the new place, its spin included.
        object().require<Rigidbody>().setVelocity(car->velocityAt(transform().position()));
    }
}

void QVL_HoodCamera::dropLooseJoint() {
    auto* own = object().get<ConfigurableJoint>();
    if (!own || own->connectedBody())
        return;
    Log::error("Hood camera of the {} has configurable joint with no connected body! Disabling rigid and joint of the "
               "camera.",
               transform().root().object().name);
    own->destroy();
    if (auto* body = object().get<Rigidbody>())
        body->destroy();
}

void QVL_HoodCamera::onStart() {
    rigid = object().get<Rigidbody>();
    gameplayManager::instance->cam->hoodCam = this;
}

void QVL_HoodCamera::onUpdate() {
    // frameN lets three updates pass, at 3, 2 and 1, and the fourth clears the mass.
    if (!change || firstFrame || frameN-- > 0)
        return;
    firstFrame = true;
    if (rigid)
        rigid->setMass(0);
}

void QVL_HoodCamera::onPhysicsStep() {
    move = CameraChangeViewController::GetCameraState() == CameraState::DriverCamera;
    if (move && !myTransform && transform().childCount() > 0) {
        myTransform = transform().child(0);
        // Angles gathered before there was a head are discarded, so the view opens straight ahead.
        reset();
    }
    moveRot();
}

/// Physics steps come less often than frames, and a head that turned only with them would stutter.
void QVL_HoodCamera::onLateUpdate() {
    // A head that has been hung elsewhere is turned in the physics steps only.
    if (move && myTransform && myTransform->parent() == &transform())
        moveRot();
}

void QVL_HoodCamera::moveRot() {
    constexpr float pitchLimit = 89; // Degrees.
    if (!move) {
        reset();
    } else if (myTransform) {
        // The clamped value is stored, so a drag far past the limit need not be undone before the
        // head turns back.
        rotationX = clamp(rotationX, -pitchLimit, pitchLimit);
        myTransform->setLocalEuler({rotationX, rotationY, 0});
    }
}

void QVL_HoodCamera::OnDrag(float x, float y) {
    rotationX -= y;
    rotationY += x;
}

void QVL_HoodCamera::FixShake() {
    if (!driveCam || !rigid)
        return;
    // Writing a body's place makes it forget where it was a step ago.
    startRoutine([this]() -> Routine {
        co_await physicsStep();
        snapToJoint();
    });
}

} // namespace game
