#include "game/vehicles/car/extras/wheel_displays.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/controls/slider.hpp"
#include "game/damage/body_mesh.hpp"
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
    if (!body || !body->discSeparateWheels.empty())
        return;
    body->wPhys = this;
    for (const Ref<MeshRenderer>& disc : wheels)
        body->discSeparateWheels.push_back(disc->ownMaterial());
    body->dressLooseWheels();
}

void wheelsState::onLateUpdate() {
    if (!QVL_CarControllerV3::instance)
        return;
    for (int id = 0; const Ref<QVL_WheelCollider>& corner : QVL_CarControllerV3::instance->cornerWheels()) {
        const Wheel& wheel = corner->wheel();
        torqueSlider[id]->setValue(std::abs(wheel.motorTorque / motorMax));
        latslipSlider[id]->setValue(std::abs(wheel.sideFriction.slip));
        lngslipSlider[id]->setValue(std::abs(wheel.forwardFriction.slip));
        loadSlider[id++]->setValue(wheel.load() / loadMax);
    }
}

} // namespace game
