#include "content/cars/body/cabin.hpp"
#include "content/cars/player/player_car.hpp"
#include "content/meshes/shapes.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/cameras/reflection_probe_activator.hpp"
#include "game/hud/dashboard.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/linkages.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

/// A new child with a shape that is all of one material, and too small to cast a shadow.
Object& addDetail(Object& parent, std::string name, MeshBuilder shape, MaterialPtr material) {
    for (MeshBuilder::Face& face : shape.faces)
        face.slot = 0;
    Object& object = parent.addChild(std::move(name));
    addMesh(object, shape.build(), std::move(material)).castsShadows = false;
    return object;
}

/// The rods by which the throttle and the brake pedal push forwards through the bulkhead, sliding in as far as the
/// pedal swings.
void addPushrods(const PlayerCar& car, Object& pedals, float pedalAngle) {
    constexpr float below = 0.07f;  // m under the pedals' hinge, where a rod meets its pedal's arm.
    constexpr float length = 0.16f; // m
    const float travel = below * std::sin(std::abs(pedalAngle) * degToRad);
    for (const auto& [name, x, isBrake] : {std::tuple("Throttle rod", 0.12f, false), {"Brake rod", 0.f, true}}) {
        Object& pushrod = addDetail(pedals, name, metal(0x8A8F96)(rod({}, Axis::forward * length, 0.007f, 6)),
                                    car.materials[Surface::Metal]);
        pushrod.transform().setLocalPosition({x, -below, 0});
        auto& follower = pushrod.add<lerpPedalIK>();
        follower.gasPos = Axis::forward * travel;
        follower.isBrake = isBrake;
    }
}

void addPedals(const PlayerCar& car) {
    struct Pedal {
        const char* name;
        float x;     ///< Metres right of the brake.
        float width; ///< Metres.
    };
    constexpr std::array<Pedal, 3> pedals{
        {{"Throttle", 0.12f, 0.045f}, {"Brake", 0, 0.08f}, {"Clutch", -0.12f, 0.06f}}};

    Object& box = car.parts.addChild("Pedals");
    box.transform().setLocalPosition(car.model.landmarks.pedalHinge);
    auto& feet = box.add<pedalsInput>();
    feet.car = car.controller;
    feet.maxAngle = -20; // They hang, and so are pressed forwards by a turn backwards.
    for (int index = 0; const Pedal& pedal : pedals) {
        Object& object = addDetail(box, pedal.name, pedalShape(pedal.width), car.materials[Surface::Matte]);
        object.transform().setLocalPosition(Axis::right * pedal.x);
        feet.pedals[index++] = object.transform();
    }
    addPushrods(car, box, feet.maxAngle);
}

/// A mark that slides along the foot of the instruments with the steering.
void addSteeringMark(const PlayerCar& car) {
    Object& rail = car.parts.addChild("Steering rail");
    rail.transform().setLocalPose(car.model.landmarks.dials * Pose{{0, -0.047f, -0.003f}, {}});
    auto& mark =
        addDetail(rail, "Steering mark", box({0.024f, 0.005f, 0.002f}), car.materials[Surface::Light]).add<gearLine>();
    mark.car = car.controller;
    mark.maxX = 0.1f;
}

void listCabinRenderers(const PlayerCar& car) {
    auto& reflections = car.root.add<MeshesReflectionProbeActivator>();
    for (const char* name : {"interior", "steeringWheel", "glass"})
        reflections._meshRendererReflectionProbes.push_back({car.part(name).require<MeshRenderer>()});
}

} // namespace

void addCockpit(const PlayerCar& car) {
    addPedals(car);
    addSteeringMark(car);
    listCabinRenderers(car);
}

} // namespace content
