#include "content/cars/display_car.hpp"
#include "content/cars/player/player_car.hpp"
#include "content/meshes/coarse_copy.hpp"
#include "content/meshes/shapes.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/layers.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/softbody/springs/spring_softness.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/vehicles/parts/door_joint.hpp"
#include "game/vehicles/parts/engine_joint.hpp"
#include "game/vehicles/parts/part_companions.hpp"

#include <numeric>

namespace content {
namespace {

using namespace engine;
using namespace game;

/// How one kind of panel is fixed to the car.
struct Fixing {
    std::string_view prefix; ///< Of the parts' names.
    float mass;              ///< kg. Light, for it comes on top of the car's own.
    float strength;          ///< N at which the hinge breaks.
    bool swings;             ///< Otherwise it is bolted fast.
    /// The share of its length, from the rear, that is solid while it is on the car. The rest crumples freely, and a
    /// crush that reaches the solid part breaks the hinge.
    float solidShare;
    float tearDistance = 0; ///< Metres by which its watched node must be pushed to tear it off.
    float latch = 0;        ///< N m that hold it shut.
};

constexpr Fixing fixings[] = {
    {.prefix = "door", .mass = 6, .strength = 20000, .swings = true, .solidShare = 1, .tearDistance = 0.35f},
    {.prefix = "hood", .mass = 5, .strength = 15000, .swings = true, .solidShare = 0.7f, .latch = 90},
    {.prefix = "fender", .mass = 3, .strength = 10000, .swings = false, .solidShare = 0.7f},
    {.prefix = "frontBumper", .mass = 4, .strength = 40000, .swings = false, .solidShare = 0, .tearDistance = 0.6f},
    {.prefix = "backBumper", .mass = 4, .strength = 40000, .swings = false, .solidShare = 0, .tearDistance = 0.5f},
    {.prefix = "wing", .mass = 8, .strength = 15000, .swings = true, .solidShare = 0},
};

/// The mass stays spread alike, whichever of its colliders is on.
Rigidbody& addBody(Object& object, float mass, Vec3 size) {
    Rigidbody& body = object.add<Rigidbody>();
    body.setMass(mass);
    body.setCenterOfMass(Vec3(0));
    body.setInertia((lengthSquared(size) - size * size) * (mass / 12));
    body.angularDrag = 0.5f;
    body.maxAngularSpeed = 15;
    return body;
}

/// A box among the nodes, and so under the skin: in a light touch the car's own collider comes first.
BoxCollider& addCore(Object& panel, float solidShare) {
    constexpr float inset = 0.04f, thinnest = 0.04f; // m
    constexpr float sinking = 0.12f;                 // Of a side panel's distance from the middle of the car.
    std::vector<Vec3> nodes;
    for (const Ref<Transform>& node : panel.require<SimulateCloth>().controlPoints)
        nodes.push_back(node->localPosition());
    Bounds core = Bounds::around(nodes);
    const Vec3 inwards = -Axis::right * (panel.transform().localPosition().x * sinking);
    core.max.z = lerp(core.min.z, core.max.z, solidShare);
    return panel.add<BoxCollider>(glm::max(core.size() - 2 * inset, Vec3(thinnest)), core.center() + inwards);
}

void addHinge(Object& panel, const CarPart& part, const Fixing& fixing) {
    constexpr float latchAngle = -180; // Degrees: so far off that the pull hardly changes over the swing.
    HingeJoint& hinge = panel.add<HingeJoint>();
    hinge.setAnchor(part.hinge->anchor - part.pose.position);
    hinge.setAxis(part.hinge->axis);
    hinge.useLimits = true;
    hinge.breakForce = hinge.breakTorque = fixing.strength;
    hinge.useSpring = fixing.latch > 0;
    hinge.spring = {.stiffness = fixing.latch / pi, .targetAngle = latchAngle};
}

void hang(Object& panel, const CarPart& part, const Fixing& fixing) {
    addBody(panel, fixing.mass, part.mesh->bounds().size());
    addCore(panel, fixing.solidShare).setEnabled(fixing.solidShare > 0);
    MeshCollider& looseCollider = panel.add<MeshCollider>(nullptr, true);
    looseCollider.setEnabled(false);
    addHinge(panel, part, fixing);

    auto& joint = panel.add<doorJoint>();
    joint.looseCollider = looseCollider;
    joint.cantEnabledMesh = fixing.solidShare == 0;
    joint.maxLimit = fixing.swings ? part.hinge->openAngle : 0;
    joint.manualForce = true;
    joint.force = fixing.strength;
    if (fixing.tearDistance > 0)
        joint.brakePointDistMax = fixing.tearDistance;
    joint.bodyMatId = part.slotOf(Surface::Paint);
    joint.glassMatId = part.slotOf(Surface::SideGlass);
    joint.haveGlass = joint.glassMatId >= 0;

    auto& loose = panel.add<LayerOnDetach>();
    loose.detachLayer = layers::debris;
    loose.useDoorJoint = true;
}

} // namespace

void addHingedParts(const PlayerCar& car) {
    for (const CarPart& part : car.model.parts)
        for (const Fixing& fixing : fixings)
            if (part.hinge && part.name.starts_with(fixing.prefix))
                hang(car.part(part.name), part, fixing);
    // A front wing that is struck hard enough sags from its far end, and a hard enough pull tears it away; it takes
    // over from the hinge's own watch, so doors and hood, which swing open and tear off, have none.
    for (const char* name : {"fender_FL", "fender_FR"})
        if (Object& fender = car.part(name); fender.get<doorJoint>())
            fender.add<springSoftness>().isFender = true;
}

void addEngineMount(const PlayerCar& car) {
    constexpr float mass = 120;          // kg
    constexpr float fallDistance = 1.1f; // m
    constexpr float headroom = 0.12f;    // m of its top that are not solid, to keep it clear of the hood's nodes.
    const CarPart& part = car.model.part("Engine");
    const Vec3 size = part.mesh->bounds().size();

    Object& block = addCarPart(car.part("Engine"), part, car.materials);
    block.name = "Block";
    block.transform().setLocalPose({});
    MeshRenderer& shown = block.require<MeshRenderer>();
    shown.castsShadows = true; // It falls out of a crushed nose.
    // Where the quality asks for coarse casters, a copy a few times coarser casts for it, and goes where it goes.
    constexpr float shadowCell = 0.16f; // m
    std::vector<int> slots(part.mesh->subMeshCount());
    std::iota(slots.begin(), slots.end(), 0);
    addMesh(block.addChild("Shadow"), coarseCopy(*part.mesh, slots, shadowCell), Material::create()).casterDetail =
        Renderer::CasterDetail::Coarse;
    shown.casterDetail = Renderer::CasterDetail::Fine;
    addBody(block, mass, size).setKinematic(true);
    block.add<MeshCollider>(box(size - Axis::up * headroom).move(-Axis::up * (headroom / 2)).build(), true);
    block.add<engineShaking>();
    auto& mount = block.add<engineJoint>();
    mount.distToBreak = fallDistance;
    mount.xRayMat = GameContext::Instance->CarsData->suspensionMat;
    mount.emptyMat = Material::create("unlit_alpha", Color::clear);
}

} // namespace content
