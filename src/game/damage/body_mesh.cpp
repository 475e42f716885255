/*
 * Runs the life of the car's body: it decides what kind of scene the car is in, dresses the car
 * once at start, then updates its lights each frame. A showcase car gets the factory's looks,
 * while other cars get those in the save record. Camera, weather and reset events reach the glass
 * and wetness code through subscriptions held while the component is enabled. Trigger volumes are
 * passed on to the speed markers, the soft water and the river. In a garage the body can also swap
 * its solid collider for those of its panels.
 */
#include "game/damage/body_mesh.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/cameras/view_switcher.hpp"
#include "game/damage/appearance/appearance_assets.hpp"
#include "game/environment/clouds.hpp"
#include "game/environment/river_flow.hpp"
#include "game/environment/soft_water.hpp"
#include "game/environment/speed_marker.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

// The manager's instance decides whether this is a scene to drive in, so it must exist before the
// car is created. carCustomizationData points into the save record and is not owned here.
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

// Each event joined in onEnable has to be left here, or it would go on calling a disabled
// component.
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

// The order matters. makeGlass supplies the panes that tintGlass and paintPanels use, and
// makePaint reads the factory's paint off the panels before paintPanels covers it. loadAll then
// overrides the paint with what was saved beside a painted picture, and the loose wheels come last
// so that they match the finished car.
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
    // Neither kind of car has had its brake lights found at start, so showBrakeLights must not run
    // for them.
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

namespace {

/// What the car's body does in a volume of water, by the volume's tag.
struct WaterVolume {
    std::string_view tag;
    int type;             ///< Of water, for the river; -1 if the river is not told.
    bool reportsExit;     ///< Leaving it takes the car out of that water.
    bool movesPatch;      ///< The large soft water follows the car in.
    bool movesSmallPatch; ///< The small soft water follows the car in.
};

// For example, "waterXSmall" has type -1 and so only moves the small patch, while "waterSea" is
// entered as type 2 but its exit is not passed on.
constexpr std::array waterVolumes{
    WaterVolume{"waterX", 0, true, true, false},     WaterVolume{"waterXSmall", -1, false, false, true},
    WaterVolume{"water", 0, true, false, false},     WaterVolume{"waterLeak", 1, true, false, false},
    WaterVolume{"waterSea", 2, false, false, false}, WaterVolume{"waterSmall", 3, true, false, false},
};

const WaterVolume* waterVolume(std::string_view tag) {
    const auto found = std::ranges::find(waterVolumes, tag, &WaterVolume::tag);
    return found == waterVolumes.end() ? nullptr : &*found;
}

} // namespace

void bodyMesh::onTriggerEnter(Collider& other) {
    const std::string& tag = other.object().tag;
    if (tag == "speedMarker") {
        // A marker whose `can` is false is passed over, yet it still ends the call, as it is no
        // water.
        if (speedMarker& marker = other.object().require<speedMarker>(); marker.can) {
            gameplayManager::instance->checkSpeedMarker(marker.speed, *marker.visual, marker.reward, marker);
            marker.reset();
        }
        return;
    }
    const WaterVolume* volume = waterVolume(tag);
    if (!volume)
        return;
    // A scene may lack the soft water, the river or both, hence a check for each.
    if (softWater* patches = softWater::instance.get()) {
        if (volume->movesPatch)
            patches->replaceSoftWater(other);
        if (volume->movesSmallPatch)
            patches->replaceSoftWaterSmall(other);
    }
    if (riverFlow* water = riverFlow::instance.get(); water && volume->type >= 0)
        water->enterWaterTrigger(other, volume->type);
}

void bodyMesh::onTriggerExit(Collider& other) {
    const WaterVolume* volume = waterVolume(other.object().tag);
    if (riverFlow* water = riverFlow::instance.get(); water && volume && volume->reportsExit)
        water->exitWaterTrigger(other);
}

// Called only in a garage; elsewhere the list stays empty, and setPainting changes nothing but the
// kinematic state. An entry may be null, which setPainting skips.
void bodyMesh::findPaintColliders() {
    mainCollider = car->transform().child(0).find("collider")->object().get<Collider>();
    for (const Ref<MeshRenderer>& panel : renders)
        colliders.push_back(panel->object().get<MeshCollider>());
    if (frontGlass)
        colliders.push_back(frontGlass->object().get<MeshCollider>());
}

// The panels' colliders go on as the solid one goes off. The body is kinematic meanwhile, so the
// car does not fall while its solid shape is absent.
void bodyMesh::setPainting(bool painting) {
    car->object().require<Rigidbody>().setKinematic(painting);
    for (const Ref<Collider>& collider : colliders)
        if (collider)
            collider->setEnabled(painting);
    if (mainCollider)
        mainCollider->setEnabled(!painting);
}

} // namespace game
