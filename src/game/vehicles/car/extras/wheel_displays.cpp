/*
 * Two components tie the current car to a scene's loose wheels and to a panel of bars. The first
 * hands its disc materials to the body, and the second copies the simulation's figures into
 * sliders late in each frame. Both reach the car through a static instance and look again while it
 * is missing, so neither depends on the car being there first.
 */
#include "game/vehicles/car/extras/wheel_displays.hpp"

#include "engine/physics/wheel.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/controls/slider.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/layers.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/wheel_collider.hpp"

namespace game {

using namespace engine;

void wheelsPhys::onStart() {
    registerWithCar();
    for (const Ref<MeshFilter>& tyre : rubbers)
        tyre->object().setLayer(layers::car);
}

void wheelsPhys::registerWithCar() {
    bodyMesh* body = bodyMesh::instance.get();
    // This runs each frame, and a filled list shows that the body already has its discs, so they
    // are not added twice.
    if (!body || !body->discSeparateWheels.empty())
        return;
    body->wPhys = this;
    for (const Ref<MeshRenderer>& disc : wheels)
        body->discSeparateWheels.push_back(disc->ownMaterial());
    body->dressLooseWheels();
}

void wheelsState::onStart() {
    motorMax = 1000;
    findWheels();
}

void wheelsState::findWheels() {
    if (!deformationTest::instance)
        return;
    for (std::size_t i = 0; i < wheels.size(); ++i)
        if (const Ref<QVL_WheelCollider>& bridge = deformationTest::instance->wheelCollidersQVL[i])
            wheels[i] = bridge->wheel();
}

void wheelsState::onLateUpdate() {
    // Only the first wheel is tested, but the lookup goes through all four.
    if (!wheels[0])
        findWheels();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (!wheels[i])
            continue;
        const Wheel& wheel = *wheels[i];
        // A torque of 500 or -500 N m against a motorMax of 1000 gives 0.5.
        torque[i] = std::abs(wheel.motorTorque / motorMax);
        latslip[i] = std::abs(wheel.sideFriction.slip);
        lngslip[i] = std::abs(wheel.forwardFriction.slip);
        load[i] = wheel.load() / loadMax;
        torqueSlider[i]->setValue(torque[i]);
        latslipSlider[i]->setValue(latslip[i]);
        lngslipSlider[i]->setValue(lngslip[i]);
        loadSlider[i]->setValue(load[i]);
    }
}

} // namespace game
