/*
 * Builds a player's car by laying out its root and holders, then passing one PlayerCar to each
 * build step in turn. That struct holds references, so the steps share the same objects and find
 * each other's work through them. Registration ties the whole build to one prefab per car id.
 */
#include "content/cars/player/player_car.hpp"

#include "content/cars/appearance_assets.hpp"
#include "engine/core/resources.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/layers.hpp"
#include "game/vehicles/car/car_controller.hpp"

#include <fmt/format.h>

namespace content {

using namespace engine;
using namespace game;

namespace {

PlayerCar layOut(Object& root, const CarModel& model) {
    root.tag = "Player";
    root.setLayer(layers::car);
    root.add<Rigidbody>();
    auto& controller = root.add<QVL_CarControllerV3>();
    root.add<deformationTest>(); // It must start before the wheels.
    Object& chassis = root.addChild("Chassis");
    Object& lamps = chassis.addChild("Lamps");
    Object& shell = lamps.addChild("Shell");
    // A braced list is evaluated from left to right and must follow the order of the struct's
    // fields.
    return {model, CarMaterials(model), root, controller, chassis, lamps, shell, shell.addChild("Parts")};
}

} // namespace

Object& PlayerCar::part(std::string_view name) const {
    const Transform* found = parts.transform().find(name);
    // Makes a wrong name or a step run too early fail here, with the car's id, instead of at a
    // null pointer later.
    if (!found)
        throw std::out_of_range(fmt::format("Car {} has no part \"{}\"", model.record->id, name));
    return found->object();
}

bodyMesh& PlayerCar::appearance() const {
    return part("body").require<bodyMesh>();
}

void buildPlayerCar(Object& root, const CarModel& model) {
    const PlayerCar car = layOut(root, model);
    addBodywork(car);
    addRunningGear(car);
    // Comes after the bodywork, whose appearance it fills in.
    addEffects(car);
    addCockpit(car);
    addNets(car);
    addCoarseShadows(car);
    addHingedParts(car);
    addEngineMount(car);
    addAirbags(car);
    addXrayInterior(car);
    addWinch(car);
    addSiren(car);
    addStepParts(car);
    addMotorParts(car);
    addPopUpLights(car);
    wireDamage(car);
    addTankGear(car);
    addFlight(car);
}

void registerPlayerCars() {
    registerNetResources();
    registerAirbagMessage();
    registerWheelTypes();
    registerDirt();
    for (const int id : carIds())
        Resources::addPrefab(fmt::format("gameplay/car{}", id),
                             [id](Object& root) { buildPlayerCar(root, *carModel(id)); });
}

} // namespace content
