#include "game/damage/body_mesh.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/cameras/view_switcher.hpp"
#include "game/damage/appearance/appearance_assets.hpp"
#include "game/environment/clouds.hpp"
#include "game/environment/speed_marker.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

void bodyMesh::onCreate() {
    const GameContext& context = *GameContext::Instance;
    carCustomizationData = &context.GetCarCustomizationData(curCar, context.SessionData.CurCarSlot);
    object().add<PlayerIdentifier>();
    isGarage = !gameplayManager::instance;
    instance = this;
}

void bodyMesh::onEnable() {
    CameraChangeViewController::OnChangeCameraView.add(this, &bodyMesh::onViewChanged);
    gameplayManager::OnEnableDron.add(this, &bodyMesh::ChangeWetMaterial);
    clouds::OnChangeWeather.add(this, &bodyMesh::onWeatherChanged);
    clouds::OnChangeCarWet.add(this, &bodyMesh::onWeatherChanged);
    resetButton::OnResetCar.add(this, &bodyMesh::onCarReset);
}

void bodyMesh::onDisable() {
    CameraChangeViewController::OnChangeCameraView.removeAll(this);
    gameplayManager::OnEnableDron.removeAll(this);
    clouds::OnChangeWeather.removeAll(this);
    clouds::OnChangeCarWet.removeAll(this);
    resetButton::OnResetCar.removeAll(this);
}

void bodyMesh::onStart() {
    car = object().getInParents<QVL_CarControllerV3>();
    car->meshBody = this;
    if (isGarage)
        findPaintColliders();
    else
        textureHolderSO = gameplayManager::instance->textureHolderSO;
    setNormalFrontGlass();
    findWheels();
    makeWheelMaterials();
    if (isStore)
        dressForShowcase();
    else
        dressAsSaved();
}

void bodyMesh::dressForShowcase() {
    renders.at(nMatBody)->setMaterial(glasscheck, nMatGlass);
    if (!glassDef)
        glassDef = transform().parent()->find("glass")->object();
    glassDef->require<MeshRenderer>().setMaterial(glasscheck);

    const CarData& factory = GameContext::Instance->CarsData->GetCarData(curCar);
    setRubberType(factory.DefaultTireIndex);
    setRimsVisuals(factory.DefaultRimIndex);
    SetRimsColor(factory.DefaultRimColor);
}

void bodyMesh::dressAsSaved() {
    const CarCustomizationData& saved = *carCustomizationData;
    fitSavedWheels();
    SetRimsColor(saved.rimcolor.valueOr(GameContext::Instance->CarsData->GetDefaultRimColor(curCar)));
    setSavedStance();
    setUpNeon();
    makeGlass();
    tintGlass();
    licensePlateText = saved.plate.empty() ? CarCustomizationData::defaultPlate : saved.plate;
    text->setText(licensePlateText);
    makePaint();
    paintPanels();

    if (!isScreenMaker)
        findBacklights();
    if (!isScreenMaker && !isGarage) {
        loadSoftTires();
        rubberMat->setFloat("_Wet", 0);
        setMats({bodyMat});
        bodyMat->setTexture("_Dirt", textureHolderSO->dirtTexture);
        setDirt(carDirt);
    }
    if (!isGarage)
        setDirtTexture();
    loadAll();
    dressLooseWheels();
}

void bodyMesh::onUpdate() {
    if (isStore || isScreenMaker)
        return;
    if (haveMovebleLights)
        moveHeadlights();
    if (!isGarage)
        showBrakeLights();
    if (useShineOnDrift && hasAnyNeon && !isGarage)
        shineInDrift();
    if (!discSeparateWheels.empty())
        showDiscHeat();
}

void bodyMesh::onTriggerEnter(Collider& other) {
    if (other.object().tag != "speedMarker")
        return;
    if (speedMarker& marker = other.object().require<speedMarker>(); marker.can) {
        gameplayManager::instance->checkSpeedMarker(marker.speed, *marker.visual, marker.reward, marker);
        marker.reset();
    }
}

void bodyMesh::findPaintColliders() {
    mainCollider = car->transform().child(0).find("collider")->object().get<Collider>();
    for (const Ref<MeshRenderer>& panel : renders)
        colliders.push_back(panel->object().get<MeshCollider>());
    if (frontGlass)
        colliders.push_back(frontGlass->object().get<MeshCollider>());
}

void bodyMesh::setPainting(bool painting) {
    car->object().require<Rigidbody>().setKinematic(painting);
    for (const Ref<Collider>& collider : colliders)
        if (collider)
            collider->setEnabled(painting);
    if (mainCollider)
        mainCollider->setEnabled(!painting);
}

} // namespace game
