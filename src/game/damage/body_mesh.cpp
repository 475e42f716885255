#include "game/damage/body_mesh.hpp"

#include "engine/core/time.hpp"
#include "engine/render/effects/lens_flare.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

void bodyMesh::onCreate() {
    isGarage = !gameplayManager::instance;
    instance = this;
}

void bodyMesh::onStart() {
    bodyMat = renders.at(0)->material(nMatBodys.at(0));
    if (isGarage)
        return;
    car = object().getInParents<QVL_CarControllerV3>();
    car->meshBody = this;
    deformationTest& damage = car->object().require<deformationTest>();
    damage.setGlassMat(renders.at(nMatBody)->material(nMatGlass));
    damage.setFrontGlassMat(frontGlass->material());
    const Transform& lamps = *transform().parent()->parent()->parent();
    backlights = {lamps.find("bleft")->object().require<LensFlare>(),
                  lamps.find("bright")->object().require<LensFlare>()};
}

void bodyMesh::onUpdate() {
    if (!isGarage)
        showBrakeLights();
}

void bodyMesh::showBrakeLights() {
    const bool braking = car->brakeInput != 0 || car->handbrakeInput != 0;
    carsData& catalogue = *GameContext::Instance->CarsData;
    if (braking)
        catalogue.onBloomBacklights();
    else
        catalogue.offBloomBacklights();

    backlightBrightnessVal =
        smoothDamp(backlightBrightnessVal, braking ? 1 : 0, refBacklights, dampBacklights, Time::delta());
    for (const Ref<LensFlare>& flare : backlights)
        flare->color.r = backlightBrightnessVal;
}

void bodyMesh::addDirtToCar() {
    constexpr float dirtPerSecond = 0.015f;
    carDirt = std::min(1.f, carDirt + Time::stepLength() * dirtPerSecond);
    bodyMat->setFloat("_DirtTransparency", carDirt);
}

} // namespace game
