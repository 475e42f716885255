/*
 * Assembles a bot's car under one root object and registers a prefab for each car id. The root
 * carries the main rigid body and the game's components; below it come a collision hull, a body
 * skinned to a lattice of nodes, panels on hinges with bodies of their own, and the wheels. The
 * components are added before the parts, because the part builders enter their skinners, joints
 * and renderers in them. Where a distant model is given, its parts hang on the same nodes as the
 * near ones and copy their materials, so that damage shows at either distance.
 */
#include "content/cars/bot_car.hpp"

#include "content/cars/car_materials.hpp"
#include "content/cars/car_model.hpp"
#include "content/cars/car_record.hpp"
#include "content/cars/coarse_shadow.hpp"
#include "content/cars/display_car.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/damage/bots/soft_deformation.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/softbody/skinning/fast_node.hpp"
#include "game/vehicles/bots/car_supports.hpp"
#include "game/vehicles/bots/car_view.hpp"
#include "game/vehicles/bots/joint_controller.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"

#include <fmt/core.h>

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr float nodeSpacing = 0.7f; ///< Metres at most between neighbouring nodes of the body.
constexpr float partMass = 12;      ///< kg, of each part on a hinge.
constexpr float hullSampling = 3;   ///< Every so many vertices feed the collider's hull.
constexpr int wheelCount = 4;

/// Draws a part of the distant make with the materials that the same part of the near one has now, as the bot's views
/// light its brake lights, crack its glass or repaint it.
class SameLooks final : public Component {
public:
    /// `slots` gives, for each sub-mesh of the far renderer, the near renderer's slot of the same surface, or -1.
    SameLooks(MeshRenderer& near, MeshRenderer& far, std::vector<int> slots)
        : near_(near), far_(far), slots_(std::move(slots)) {}

private:
    // Compares the materials on each late update, so the code that changes the near renderer need
    // not know of the far one. A slot is set only when its material differs; one marked -1, or
    // whose near material is null, keeps what it has.
    void onLateUpdate() override {
        for (int slot = 0; slot < std::ssize(slots_); ++slot)
            if (slots_[slot] >= 0)
                if (std::shared_ptr<Material> material = near_->material(slots_[slot]);
                    material && material != far_->material(slot))
                    far_->setMaterial(std::move(material), slot);
    }

    Ref<MeshRenderer> near_, far_;
    std::vector<int> slots_;
};

/// Nodes spread through a box at most `spacing` apart, as children of the part, which stands for the mesh's frame.
std::vector<Ref<Transform>> addNodes(Object& part, const Bounds& box, float spacing) {
    // At least two nodes per axis put one on each face of the box and keep `counts - 1` from being
    // zero below. A box of 1.8 by 1.2 by 4.0 m at 0.7 m spacing gets 4 by 3 by 7 nodes, 84 in all,
    // with gaps of 0.6, 0.6 and 0.67 m.
    const glm::ivec3 counts = glm::max(glm::ivec3(2), glm::ivec3(glm::ceil(box.size() / spacing)) + 1);
    std::vector<Ref<Transform>> nodes;
    for (int x = 0; x < counts.x; ++x)
        for (int y = 0; y < counts.y; ++y)
            for (int z = 0; z < counts.z; ++z) {
                const Vec3 share = Vec3(x, y, z) / Vec3(counts - 1);
                Object& node = part.addChild(fmt::format("node{}", nodes.size()));
                node.transform().setLocalPosition(box.min + box.size() * share);
                nodes.push_back(node.transform());
            }
    return nodes;
}

// Takes the nodes by value, so a caller can pass the control points of another skinner. The
// references then lead to the same transforms, and both meshes bend alike.
fastNode& addSkinner(Object& part, std::vector<Ref<Transform>> nodes) {
    fastNode& skinner = part.add<fastNode>();
    skinner.mob = true;
    skinner.noAttachFromChildren = true;
    skinner.controlPoints = std::move(nodes);
    return skinner;
}

/// Beyond `distantReach` the part `near` of `object`, whose renderer is `shown`, is drawn from `afar`, which bends with
/// it after `skinner`. Returns the far renderer.
MeshRenderer& addFarLevel(Object& object, MeshRenderer& shown, const CarPart& near, const CarPart& afar,
                          const CarMaterials& materials, fastNode& skinner) {
    // The new level hangs under `object` and is skinned to nodes placed in the near part's frame,
    // so the far part has to be expressed in that frame first.
    const CarPart far = inFrameOf(near, afar);
    Object& level = addCarPart(object, far, materials);
    auto& renderer = level.require<MeshRenderer>();
    renderer.casterDetail = shown.casterDetail;
    fastNode& follower = addSkinner(level, skinner.controlPoints);
    skinner.followers.push_back(follower);
    // Slots are matched by surface, not by position, as the two makes may order their sub-meshes
    // differently. This only prepares the far renderer; the caller still has to pass it to
    // `addDistantLevels` together with the near one.
    std::vector<int> slots;
    for (const Surface surface : far.surfaces)
        slots.push_back(near.slotOf(surface));
    level.add<SameLooks>(shown, renderer, std::move(slots));
    return renderer;
}

/// One solid hull round the pieces that a crash meets first.
void addBodyCollider(Object& root, const CarModel& model) {
    const auto points = std::make_shared<Mesh>();
    for (const char* name : {"body", "hood", "frontBumper", "backBumper"}) {
        const CarPart* part = model.find(name);
        if (!part)
            continue;
        const std::vector<Vec3>& vertices = part->mesh->vertices();
        // The points carry no triangles, as only the hull round them matters. Each part's own pose
        // brings its vertices into the car's frame; 900 vertices leave 300 points.
        for (std::size_t i = 0; i < vertices.size(); i += hullSampling)
            points->editVertices().push_back(part->pose.toWorld(vertices[i]));
    }
    root.addChild("Body Collider").add<MeshCollider>(points, true);
}

/// A hinge for a part that the model gives none: along the part's top edge, facing the body.
Hinge edgeHinge(const CarPart& part) {
    const Bounds box = part.mesh->bounds();
    // A part ahead of the car's origin has the body behind it, so its hinge goes on its rear edge,
    // and the other way round for the rest. An unturned bumper at z 2.0 that spans -0.3 to 0.3 is
    // hinged at z 1.7.
    const float towardsBody = part.pose.position.z > 0 ? box.min.z : box.max.z;
    return {part.pose.toWorld({0, box.max.y, towardsBody}), Axis::right, 0};
}

// Gives the part a rigid body of its own, held to the root's by a hinge, so the root must have its
// `Rigidbody` already. `afar` may be null, and the part then gets no distant level.
void addHingedPart(Object& root, const CarMaterials& materials, const CarPart& part, const CarPart* afar,
                   SoftDeformation& damage, BotManager& manager) {
    Object& object = addCarPart(root, part, materials);
    auto& body = object.add<Rigidbody>();
    body.setMass(partMass);
    // Starts disabled. The hull from `addBodyCollider` takes in vertices of the hood and both
    // bumpers, and stands for them meanwhile.
    object.add<MeshCollider>(part.mesh, true).setEnabled(false);

    const Hinge hinge = part.hinge ? *part.hinge : edgeHinge(part);
    auto& joint = object.add<HingeJoint>();
    joint.setConnectedBody(&root.require<Rigidbody>());
    // The hinge is given in the car's frame and the joint wants it from the part's origin: an
    // anchor at z 1.7 on a part at 2.0 becomes -0.3. Only the position is taken off, so this
    // counts on a part whose pose does not turn it.
    joint.setAnchor(hinge.anchor - part.pose.position);
    joint.setAxis(hinge.axis);
    joint.useLimits = true;
    joint.limits = {0, 0}; // Shut: a bot's panels stay closed until torn off.
    joint.useSpring = true;
    joint.spring = {.stiffness = 50, .damping = 50};

    fastNode& skinner = addSkinner(object, addNodes(object, part.mesh->bounds(), nodeSpacing));
    addCoarseShadow(object, skinner, skinner.controlPoints);
    if (afar) {
        auto& shown = object.require<MeshRenderer>();
        addDistantLevels(object, {&shown}, {&addFarLevel(object, shown, part, *afar, materials, skinner)});
    }
    // The same skinner goes to the damage component and to the joint's controller, so both act on
    // one set of nodes. The manager's list holds the controllers of the hinged parts alone, not
    // the body.
    damage._fastNode.push_back(skinner);
    auto& breakable = object.add<JointController>();
    breakable._softDeformation = damage;
    breakable._hingeJoint = joint;
    breakable._fastNode = skinner;
    manager._jointControllers.push_back(breakable);
}

/// The skinned body, and the glass that bends with it.
fastNode& addBody(Object& root, const CarModel& model, const CarModel* afar, const CarMaterials& materials,
                  GlassView& glass, BacklightsView& lights) {
    // The body is required and used without a check, while the glass further down may be missing.
    const CarPart& part = model.part("body");
    Object& body = addCarPart(root, part, materials);
    fastNode& skinner = addSkinner(body, addNodes(body, part.mesh->bounds(), nodeSpacing));
    addCoarseShadow(body, skinner, skinner.controlPoints);
    auto& renderer = body.require<MeshRenderer>();
    std::vector<Renderer*> near{&renderer}, far;
    if (afar)
        far.push_back(&addFarLevel(body, renderer, part, afar->part("body"), materials, skinner));
    lights._meshRenderer = renderer;
    lights._materialIndex = part.slotOf(Surface::BrakeLight);
    if (const int side = part.slotOf(Surface::SideGlass); side >= 0)
        glass._glassMeshIndexMap.push_back({renderer, side});

    // The pane shares the body's nodes, so its mesh is rebuilt in the body's frame. With the body
    // at y 0.5 and the glass at 1.1, neither turned, the vertices move up by 0.6. The pose is then
    // cleared, or the shift would count twice. Each sub-mesh keeps its slot, so `slotOf` still
    // holds for the new mesh.
    if (const CarPart* screen = model.find("glass")) {
        CarPart inBodyFrame = *screen;
        const auto mesh = std::make_shared<Mesh>();
        const Mat4 toBody = part.pose.inverse().matrix() * screen->pose.matrix();
        for (int slot = 0; slot < screen->mesh->subMeshCount(); ++slot)
            mesh->append(*screen->mesh, slot, toBody, slot);
        inBodyFrame.mesh = mesh;
        inBodyFrame.pose = {};
        Object& pane = addCarPart(body, inBodyFrame, materials);
        fastNode& follower = addSkinner(pane, skinner.controlPoints);
        skinner.followers.push_back(follower);
        auto& shown = pane.require<MeshRenderer>();
        glass._frontGlassMeshRenderer = shown;
        // `slotOf` gives -1 for a surface that the part lacks; the first slot is used then.
        glass._frontGlassMaterialIndex = std::max(0, screen->slotOf(Surface::Windscreen));
        near.push_back(&shown);
        if (const CarPart* farScreen = afar ? afar->find("glass") : nullptr) {
            // The far pane is put in the frame of `part` here, as `inBodyFrame` no longer carries
            // a pose that could do it. It becomes a child of the body, beside the near pane.
            MeshRenderer& farPane =
                addFarLevel(body, shown, inBodyFrame, inFrameOf(part, *farScreen), materials, skinner);
            farPane.object().name = "glass from afar";
            far.push_back(&farPane);
        }
    }
    // Called once, after the glass has joined both lists, so that body and glass change over
    // together.
    if (afar)
        addDistantLevels(body, near, far);
    return skinner;
}

/// The tyre's upper half, solid while the wheel stands on ground that faces its side, as a kerb's face does.
void addTopCollider(SimpleWheel& wheel) {
    Object& mount = wheel.object();
    wheel.colliderTransform = mount.addChild("Hub").transform();
    auto& top = mount.add<WheelDynamicTopCollider>();
    top._topMeshCollider = mount.addChild("Top").add<MeshCollider>(nullptr, true);
    top._wheelController = wheel;
}

// The visible wheels and the simulated ones live in separate trees, tied together only by their
// index. `roles`, the model's landmarks and `WheelType` must therefore keep one order: front left,
// front right, rear left, rear right.
void addWheels(Object& root, const CarModel& model, const CarMaterials& materials, WheelColliderCarController& drive,
               WheelsView& view) {
    const CarRecord& record = *model.record;
    Object& models = root.addChild("Wheel Models");
    Object& colliders = root.addChild("Wheel Colliders");
    const std::array<Ref<SimpleWheel>*, wheelCount> roles{&drive.frontLeftWheel, &drive.frontRightWheel,
                                                          &drive.rearLeftWheel, &drive.rearRightWheel};
    for (int wheel = 0; wheel < wheelCount; ++wheel) {
        const Vec3 centre = model.landmarks.wheels.at(wheel);
        Object& hub = models.addChild("Wheel");
        hub.transform().setLocalPosition(centre);
        addWheelModel(hub, model, materials, wheel);
        view._wheelColliderAndViewMap.push_back({hub.transform(), static_cast<WheelType>(wheel)});

        auto& simple = colliders.addChild("Wheel").add<SimpleWheel>();
        simple.radius = record.wheels.radius;
        simple.width = record.wheels.width;
        simple.spring = {record.driving.suspension.travel, record.driving.suspension.sag};
        // The mount is moved back by the wheel's own offset, so that the two add up to `centre`,
        // where the visible hub stands. With `centre` at y 0.32 and an offset of -0.1, the mount
        // goes to 0.42. Keep this after the radius and spring are set, in case the offset depends
        // on them.
        simple.transform().setLocalPosition(centre - simple.localPosition());
        *roles[wheel] = simple;
        addTopCollider(simple);
    }
}

} // namespace

void buildBotCar(Object& root, const CarModel& model, const CarModel* afar) {
    const CarMaterials materials(model);
    auto& body = root.add<Rigidbody>();
    // The hinged parts weigh extra: a record of 1200 kg with all three of them comes to 1236 kg.
    body.setMass(model.record->driving.mass);
    Object& centre = root.addChild("COM");
    centre.transform().setLocalPosition({0, model.record->driving.massHeight, 0});
    addBodyCollider(root, model);

    auto& drive = root.add<WheelColliderCarController>();
    drive.Rigidbody = body;
    auto& damage = root.add<SoftDeformation>();
    auto& health = root.add<HealthController>();
    auto& manager = root.add<BotManager>();
    auto& wheels = root.add<WheelsView>();
    auto& glass = root.add<GlassView>();
    auto& lights = root.add<BacklightsView>();

    // The body's skinner goes in first, and those of the hinged parts follow in the order of the
    // names below.
    damage._fastNode.push_back(addBody(root, model, afar, materials, glass, lights));
    for (const char* name : {"hood", "frontBumper", "backBumper"})
        if (const CarPart* part = model.find(name))
            addHingedPart(root, materials, *part, afar ? afar->find(name) : nullptr, damage, manager);
    addWheels(root, model, materials, drive, wheels);

    // From here on components are only linked to one another, so all that they refer to must exist
    // by now.
    root.add<CarWheelStabilitySettings>().carController = drive;
    root.add<CenterOfMassSetter>()._centerOfMass = centre.transform();
    root.add<FlippedDamageDealer>()._healthController = health;
    auto& view = root.add<CarView>();
    view._wheelsView = wheels;
    view._glassView = glass;
    view._backlightsView = lights;
    view._carController = drive;
    view._healthController = health;
}

void buildBotCar(Object& root, int id) {
    // The near model must exist, but a null distant one is accepted. Both pointers are temporaries
    // that last until the call returns, so the builders must not hold on to a `CarModel` or
    // `CarPart` by reference.
    buildBotCar(root, *carModel(id, CarDetail::Traffic), carModel(id, CarDetail::Distant).get());
}

void registerBotCars() {
    // The id is captured by value, since the builder may run long after the loop has ended. Id 7
    // is registered as "bots/car7".
    for (const int id : carIds())
        Resources::addPrefab(fmt::format("bots/car{}", id), [id](Object& root) { buildBotCar(root, id); });
}

} // namespace content
