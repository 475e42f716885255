#pragma once

#include "content/cars/car_materials.hpp"
#include "engine/core/object.hpp"

namespace game {
class bodyMesh;
class QVL_CarControllerV3;
class SimulateCloth;
} // namespace game

namespace content {

/// A player's car while it is being put together, at the origin. The game finds much of it by name, depth and order:
///
///     root                  rigid body, controller, damage controller
///       "Chassis"           `chassis`
///         "collider"
///         "Lamps"           `lamps`
///           "bleft", "bright"
///           "Shell"         `shell`
///             "paintMesh"
///             "Parts"       `parts`: "body", "hood" and the model's other parts, each with its nodes; the hull
///       "Wheel Models"      front left, front right, rear left, rear right, then any others
///       "Wheel Colliders"   in the same order
///       "COM", "neon", "plate text", four "burnout"
///
/// The four holders all stand for the car's space.
struct PlayerCar {
    const CarModel& model;
    const CarMaterials materials;
    engine::Object& root;
    game::QVL_CarControllerV3& controller;
    engine::Object& chassis;
    engine::Object& lamps;
    engine::Object& shell;
    engine::Object& parts;

    /// The object of one of the model's parts. Throws if there is none.
    engine::Object& part(std::string_view name) const;
    /// Once the bodywork is there.
    game::bodyMesh& appearance() const;
};

// The steps of the build, in their order.
void addBodywork(const PlayerCar& car);
void addRunningGear(const PlayerCar& car);
void addEffects(const PlayerCar& car);
void addCockpit(const PlayerCar& car);
void addNets(const PlayerCar& car);
/// Where the quality asks for coarse shadow casters, the body and its panels cast through copies of a few hundred
/// triangles each, which bend with them.
void addCoarseShadows(const PlayerCar& car);
void addHingedParts(const PlayerCar& car);
void addEngineMount(const PlayerCar& car);
void addAirbags(const PlayerCar& car);
void addXrayInterior(const PlayerCar& car);
// What only some cars have.
void addWinch(const PlayerCar& car);
void addSiren(const PlayerCar& car);
void addStepParts(const PlayerCar& car);
void addMotorParts(const PlayerCar& car);
/// Its headlamps as pods in the hood, which the body's appearance turns up while the headlights are on.
void addPopUpLights(const PlayerCar& car);
void wireDamage(const PlayerCar& car);
/// Only for a tank: the turret, the gun and the tracks.
void addTankGear(const PlayerCar& car);
/// Only for a car that can fly: its wings and flight.
void addFlight(const PlayerCar& car);

// Once the nets are there: ways for a part without nodes of its own to go where the body is pushed.
/// Hangs it from the node of the net that lies nearest to it.
void hangFromNearestNode(const game::SimulateCloth& net, engine::Transform& part);
/// Bends its mesh with the body's whole net.
void skinToBody(engine::Object& part, const game::SimulateCloth& body);

/// Builds the whole car on a fresh root, with hooks held back.
void buildPlayerCar(engine::Object& root, const CarModel& model);

/// The resource "gameplay/car" + id, for each car that has a record.
void registerPlayerCars();
/// What building a net loads.
void registerNetResources();
void registerAirbagMessage();

} // namespace content
