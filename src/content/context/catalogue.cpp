#include "content/context/catalogue.hpp"

#include "content/cars/car_materials.hpp"
#include "content/meshes/shapes.hpp"
#include "content/screens/menus/showroom.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/text/strings.hpp"
#include "game/layers.hpp"
#include "game/state/save/tuning_tables.hpp"
#include "game/vehicles/parts/part_companions.hpp"

#include <fmt/format.h>

namespace content {
namespace {

using namespace engine;
using namespace game;

/// Of the tyre's radius: small enough that a kerb which the tyre can climb does not reach the node.
constexpr float wheelNodeShare = 0.75f;
/// Above 1 a node that has sunk into a wall between two ticks is still pushed clear, also at 200 km/h. It also caps
/// how deep a node is pushed, and how hard it pushes back, in one tick: at 1.4 a wall stopped the car at the same crush
/// from about 55 km/h up, while at this reach a faster crash still crushes deeper.
constexpr float nodePushReach = 1.7f;

CarBrandNames brandOf(const CarRecord& record) {
    const auto brand = parseEnum<CarBrandNames>(toUpper(record.brand));
    if (!brand)
        throw std::runtime_error(fmt::format("The brand \"{}\" of car {} is not known", record.brand, record.id));
    return *brand;
}

void placeCameras(const CarRecord& record, CarData& car) {
    // The close view has a long lens, and needs this much room to show the whole car standing on its tyres.
    constexpr float distancePerLength = 1.85f;
    constexpr float heightPerRoofHeight = 1.4f;
    const BodyShape& shape = record.shape;
    car.distCam = (shape.noseZ() - shape.tailZ()) * distancePerLength;
    car.heightCam = boundsOf(shape.roof).max.y * heightPerRoofHeight;
    car.driverCamera = record.cabin.eye;
    car.hoodCamera = shape.hoodView();
    if (const auto& tank = record.tank) {
        // A commander's view from the turret's roof, over the gun rather than under it.
        constexpr float aboveTurret = 0.45f;
        car.hoodCamera = {0, boundsOf(shape.roof).max.y + tank->turretHeight + aboveTurret, tank->turretZ};
    }
}

/// The spec sheet's measures, in millimetres, from the drawn body.
void measure(const CarRecord& record, CarData& car) {
    constexpr float millimetres = 1000;
    const BodyShape& shape = record.shape;
    car.length = roundToInt((shape.noseZ() - shape.tailZ()) * millimetres);
    car.width = roundToInt(outerWidth(record) * millimetres);
    car.height = roundToInt(outerHeight(record) * millimetres);
}

bool isLevelReward(int id) {
    static const LevelProgressSettingsData track;
    return std::ranges::any_of(track.Levels, [id](const LevelProgressStepData& step) {
        return step.Reward.Type == RewardType::Car && step.Reward.Car == id;
    });
}

/// The one place where a car's entry is made from its record.
CarData makeCarData(const CarRecord& record) {
    CarData car;
    car.ID = record.id;
    car.name = record.model;
    car.CarBrand = brandOf(record);
    car.year = fmt::format("{:02}", record.year % 100);
    car.CarCountry = record.country;
    car.PreviewSprite = carPicturePlaceholder();
    car.UnlockType =
        record.unlock.value_or(isLevelReward(record.id) ? CarUnlockType::LevelUnlock : CarUnlockType::Free);
    car.Category = CarCategory::All;

    car.DefaultTireIndex = record.wheels.tyre;
    car.DefaultRimIndex = record.wheels.rim;
    car.DefaultRimColor = record.wheels.rimColor;
    // A tank rolls on road wheels inside its tracks: there are no rims to choose.
    car.IsHaveRims = !record.tank;
    car.wheelsNodeRadius = record.wheels.radius * wheelNodeShare;
    car.radiusesMultiplier = nodePushReach;
    car.metalBody = record.paint.metal;
    car.smoothnessBody = record.paint.smoothness;
    placeCameras(record, car);
    measure(record, car);
    describeDriving(record, car);
    return car;
}

/// A glowing spot on the panel, in the middle of a box that is hard to miss.
Prefab tapBox(std::string name, Vec3 size) {
    return {std::move(name), [size](Object& root) {
                root.setLayer(layers::car);
                BoxCollider& target = root.add<BoxCollider>(size);
                target.setTrigger(true);
                root.add<openPartBox>().col = target;
                addMesh(root, sphere(0.11f).build(), Material::create("unlit_alpha", Color::hex(0xFFB020, 0.7f)));
            }};
}

void addSharedAssets(carsData& catalogue) {
    catalogue.suspensionMat = Material::create("xray", Color::hex(0x5FE0FF));
    catalogue.lineMat = Material::create("skeleton", Color::hex(0x8CFFB4, 0.45f));
    catalogue.nodeMat = Material::create("skeleton", Color::hex(0xFFB020));
    catalogue.nodeMat->state.order = catalogue.lineMat->state.order + 1;

    catalogue.bloomTexture = std::make_shared<Texture>(1, 1, Color::white);
    catalogue.clearTexture = std::make_shared<Texture>(1, 1, Color::clear);
    catalogue.bloomMat = brakeLightMaterial();
    catalogue.offBloomBacklights();

    const Prefab doorBox = tapBox("Door tap box", {0.3f, 0.6f, 0.6f});
    catalogue.openableBoxes = {doorBox, doorBox, tapBox("Hood tap box", {1, 0.3f, 0.7f})};

    // A panel torn off the car lies where the car passes through it, as it did while it hung on: its wheels do too.
    catalogue.wheelMask = catalogue.floorMask = layers::solidWorld & ~layerMask(layers::debris);
    catalogue.hardFrictionMaterial = std::make_shared<PhysicsMaterial>(PhysicsMaterial{.name = "Car body"});
}

} // namespace

carsData& addCatalogue(Object& object) {
    auto& catalogue = object.add<carsData>();
    for (const int id : carIds())
        catalogue._carsData.push_back(std::make_shared<CarData>(makeCarData(*carRecord(id))));
    addSharedAssets(catalogue);
    return catalogue;
}

} // namespace content
