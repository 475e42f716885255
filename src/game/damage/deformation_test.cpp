/*
 * Prepares a car for crash damage and brings it back to its undamaged state. `onCreate` collects
 * the deformable meshes and records their rest shape, `onStart` links the body, steering wheel and
 * wheels, and `repair` uses those records to undo a crash and place the car. Mesh filters and rest
 * shapes share one index, as do the per-wheel arrays, so none of them may be reordered on its own.
 * The rest finds reference vertices, builds colliders for the paint mask and blends vertices by
 * damage.
 */
#include "game/damage/deformation_test.hpp"

#include "engine/core/jobs.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_controller.hpp"
#include "engine/render/effects/debug_draw.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/text/strings.hpp"
#include "game/damage/appearance/painter_mask.hpp"
#include "game/damage/appearance/tire_deformation.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/environment/river_flow.hpp"
#include "game/hud/winch_button.hpp"
#include "game/layers.hpp"
#include "game/softbody/collision/render_mesh_collider.hpp"
#include "game/softbody/views/node_points.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/wheel_collider.hpp"

namespace game {
namespace {

using namespace engine;

// An index into `deformableMeshFilters`, used when no steering wheel was found by name.
constexpr std::size_t steeringWheelMesh = 5;
constexpr float looseWheelDrop = 5000; // m

bool isDeformable(const MeshFilter& filter) {
    const Object* parent = filter.object().parent();
    // The soft collider's own render mesh, direct children of an object named "Tire" and track
    // belts are left out. The first two names must match exactly, the last may stand anywhere in
    // the name.
    return filter.mesh() && filter.name() != "col(Soft)[render]" && !(parent && parent->name == "Tire") &&
           !contains(filter.name(), "TrackBelt_");
}

} // namespace

void deformationTest::onCreate() {
    // Outside gameplay the component switches itself off before it has collected anything.
    if (!gameplayManager::instance) {
        setEnabled(false);
        return;
    }
    canDeformFrontGlass = drawGizmos = false;
    car = object().get<QVL_CarControllerV3>();
    rigid = object().get<Rigidbody>();
    if (main)
        instance = this;
    // The order matters: this fills the filter list, the next call records a shape for each entry,
    // and `pointsNodes` takes its size from it.
    InitDamage();
    LoadOriginalMeshData();
    collider->object().tag = "Player";
    pointsNodes.assign(deformableMeshFilters.size(), nullptr);
    // The hood is looked up beside the second filter, so a car with fewer than two deformable
    // meshes throws here.
    hood = deformableMeshFilters.at(1)->transform().parent()->find("hood");
}

void deformationTest::InitDamage() {
    // A private copy, so that changes to this car's collider mesh stay out of the one it was
    // given.
    colliderMesh = std::make_shared<Mesh>(*colliderMesh);
    // A list that is already filled is kept with its order, on which the fixed indices 1 and 5
    // rely.
    if (deformableMeshFilters.empty())
        for (MeshFilter* filter : object().getAllInChildren<MeshFilter>())
            if (isDeformable(*filter))
                deformableMeshFilters.push_back(filter);
}

void deformationTest::LoadOriginalMeshData() {
    for (const Ref<MeshFilter>& filter : deformableMeshFilters) {
        const Mesh& mesh = *filter->ownMesh();
        originalMeshData.push_back({mesh.vertices(), mesh.normals(), mesh.tangents()});
    }
}

void deformationTest::onUpdate() {
    angularMagnitude = rigid ? length(rigid->angularVelocity()) : 0;
}

void deformationTest::onStart() {
    collider->setEnabled(false);
    if (meshBody && !steeringWheel)
        steeringWheel = meshBody->transform().parent()->find("steeringWheel");
    meshBody = object().getInChildren<bodyMesh>();
    findWheels();
    // A wheel found by name wins. Otherwise the sixth filter is taken if there is one; with five
    // or fewer, the car keeps what it had.
    if (steeringWheel)
        car->SteeringWheel = steeringWheel;
    else if (deformableMeshFilters.size() > steeringWheelMesh)
        car->SteeringWheel = deformableMeshFilters[steeringWheelMesh]->transform();
    if (meshBody->glassDeform)
        frontGlassTransform = meshBody->glassDeform->transform();
}

void deformationTest::findWheels() {
    wheelCollidersQVL = car->cornerWheels();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        wheelsModelsRigid[i] = gameplayManager::instance->WheelPhys.at(i);
        wheelModels[i] = wheels[i]->child(1).object();
        wheelModelHolders[i] = wheels[i];
        // Taken at the start, before a crash can change them: these are the sizes that
        // `repairWheels` restores. Other kinds of wheel have none recorded.
        if (const SimpleWheel* wheel = wheelCollidersQVL[i]->object().get<SimpleWheel>())
            defaultWheelSizes_[i] = {wheel->radius, wheel->spring.maxLength};
    }
}

void deformationTest::repair(const Transform* targetRespawn) {
    // A repair asked for while either flag is set is dropped, not postponed.
    if (deformNow || nowEndCrash)
        return;
    car->hydroShock = false;
    if (winchBtn::instance)
        winchBtn::instance->clickStopReadyGrapple();
    crashed = hardCrashed = ultraCrashed = false;
    // Releases the body after any crash, including an ultra crash, which `forceEndCrash` leaves
    // frozen.
    rigid->setKinematic(false);
    if (riverFlow::instance) {
        riverFlow::instance->setCameraState(0);
        riverFlow::instance->nearRiver = false;
    }
    repairLooks();
    car->StartEngine();
    repairWheels();
    repairMeshes();
    place(targetRespawn);

    if (hood)
        hood->setLocalRotation({});
    // Counted from the original position, so repeated repairs do not add up. A `z` difference of
    // 0.2 shifts the glass by 0.1 along the right axis.
    if (frontGlassTransform)
        frontGlassTransform->setLocalPosition(originalFrontGlassLocalPos +
                                              Axis::right * (differencePositionsFrontGlass.z / 2));
    if (cloak) {
        const Vec3 offset = differencePositionsCloak * multiplierCloak;
        // The x and z parts change places: a difference of (1, 2, 3) with a multiplier of 0.5
        // gives (0.5, 1, 1.5) and is added as (1.5, 1, 0.5).
        cloak->setLocalPosition(originalCloakLocalPos + Vec3(offset.z, offset.y, offset.x));
    }
    if (renderMeshCollider::instance)
        renderMeshCollider::instance->repair();
}

void deformationTest::repairLooks() {
    if (PainterMask::instance)
        PainterMask::instance->clearTexture();
    meshBody->repair();
    meshBody->text->setText(meshBody->licensePlateText);
    for (const Ref<TireDeformation>& tyre : meshBody->softTires)
        tyre->rubberRend->setEnabled(true);
}

void deformationTest::repairWheels() {
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        QVL_WheelCollider& wheel = *wheelCollidersQVL[i];
        // A wheel with `useWheels3D` only needs its controller switched on again; the other kind
        // gets back the radius and spring length recorded at the start.
        if (wheel.useWheels3D) {
            wheel.object().require<WheelController>().setEnabled(true);
        } else {
            SimpleWheel& simple = wheel.object().require<SimpleWheel>();
            simple.radius = defaultWheelSizes_[i].radius;
            simple.spring.maxLength = defaultWheelSizes_[i].suspension;
        }
        wheel.axleRepair();
        wheelModelHolders[i]->setLocalRotation({});
        wheelModels[i]->setActive(true);
        // Kinematic first, so the loose wheel does not fall on its own after it has been moved out
        // of the way.
        wheelsModelsRigid[i]->setKinematic(true);
        wheelsModelsRigid[i]->transform().translate(-Axis::up * looseWheelDrop);
        pooledWheel[i] = false;
    }
}

void deformationTest::repairMeshes() {
    // Entry `i` belongs to filter `i`, so the filter list must not shrink or change order after
    // `onCreate`.
    for (std::size_t i = 0; i < originalMeshData.size(); ++i) {
        Mesh& mesh = *deformableMeshFilters[i]->ownMesh();
        mesh.setVertices(originalMeshData[i].meshVerts);
        mesh.setNormals(originalMeshData[i].meshNormals);
        mesh.setTangents(originalMeshData[i].meshTangents);
    }
    collider->setMesh(colliderMesh);
}

void deformationTest::place(const Transform* targetRespawn) {
    gameplayManager& hub = *gameplayManager::instance;
    // Reads and clears the flag in one step: a newly loaded car keeps its place for one repair,
    // and the next one uses the target or the spawn point.
    if (std::exchange(hub.loadedNewCar, false)) {
        // It stays where it was loaded.
    } else if (targetRespawn) {
        // One unit above the target, so the car does not start inside the ground there. The
        // target's rotation is not used.
        transform().setPose({targetRespawn->position() + Axis::up});
    } else {
        const auto [at, euler] = hub.GetPlayerSpawnPoint();
        // Writing the transform moves the body with it, at the next step: until then the body stands where it was.
        transform().setPose({at, fromEuler(euler)});
        const auto text = [](Vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); };
        Log::info("{} | {}", text(transform().position()), text(rigid->position()));
    }
    // Done in all three cases, so no speed from the crash is carried over.
    rigid->setVelocity(Vec3(0));
    rigid->setAngularVelocity(Vec3(0));
}

void deformationTest::forceEndCrash() {
    // With this cleared, `repair` is no longer held back by the end of the crash.
    nowEndCrash = false;
    TimeManager::SetTimeScale(1);
    // An ultra-crashed car stays kinematic until it is repaired.
    if (!ultraCrashed)
        rigid->setKinematic(false);
}

void deformationTest::findCornerVertices() {
    meshBody = object().getInChildren<bodyMesh>();
    const Mesh& mesh = *meshBody->object().require<MeshFilter>().mesh();
    // In units of the half size of the bounds: the four bottom corners, then the middles of the
    // left and right sides. With the centre at zero and extents of (1, 0.5, 2), the first place is
    // (-1, -0.5, 2).
    constexpr Vec3 places[] = {{-1, -1, 1}, {1, -1, 1}, {-1, -1, -1}, {1, -1, -1}, {-1, 0, 0}, {1, 0, 0}};
    for (std::size_t i = 0; i < std::size(places); ++i) {
        const Vec3 corner = mesh.bounds().center() + mesh.bounds().extents() * places[i];
        // Searches all vertices for each place and takes the first of equally near ones. The mesh
        // must have at least one vertex, since the result is dereferenced.
        const auto nearest =
            std::ranges::min_element(mesh.vertices(), {}, [&](Vec3 vertex) { return distance(vertex, corner); });
        idsCornerVertices[i] = static_cast<int>(nearest - mesh.vertices().begin());
        cornerVerticesPosition[i] = *nearest;
    }
}

void deformationTest::preparePaintCar() {
    const auto& renderers = object().getInChildren<bodyMesh>()->renders;
    // The pose is set after the twin has been attached, and the local scale is copied as it is.
    // This matches the original because each twin hangs under a parent scaled like the original's.
    const auto addTwin = [](Object& parent, std::string name, const Transform& original) -> Object& {
        Object& twin = parent.addChild(std::move(name));
        twin.setLayer(layers::paintMask);
        twin.transform().setPose(original.pose());
        twin.transform().setLocalScale(original.localScale());
        return twin;
    };
    const Transform& parts = *renderers.at(0)->transform().parent();
    Object& paintMesh = addTwin(parts.parent()->object(), "paintMesh", parts);
    Rigidbody& body = paintMesh.add<Rigidbody>();
    // The body only carries the mask colliders, so neither forces nor gravity may move it.
    body.setKinematic(true);
    body.useGravity = false;

    // Emptied first, so the list holds one collider per renderer, in the order of `renders`.
    rendColliders.clear();
    for (const auto& renderer : renderers)
        rendColliders.push_back(addTwin(paintMesh, renderer->name() + " ForMask", renderer->transform())
                                    .add<MeshCollider>(renderer->object().require<MeshFilter>().mesh()));
}

void deformationTest::onLateUpdate() {
    constexpr float markerRadius = 0.015f; // m
    if (!drawGizmos || !collider || !colliderMesh)
        return;
    const std::vector<Vec3>& vertices = colliderMesh->vertices();
    // An id outside the mesh is skipped, so a list made for another mesh does no harm.
    for (const int id : roofVerticesIds)
        if (id >= 0 && id < std::ssize(vertices))
            DebugDraw::sphere(collider->transform().pointToWorld(vertices[id]), markerRadius, Color::red);
}

void deformJob::Execute(int index) const {
    const Vec3 rest = originalVerticesJ[index];
    // A blend from rest to fully deformed: a rest value of 2 and a deformed one of 4 give 2.5 at a
    // damage of 0.25. Damage above 1 counts as 1, so a vertex never passes its deformed place.
    resultVertsJ[index] = rest + (deformVerticesJ[index] - rest) * clamp01(damageNJ);
}

void deformJob::run() const {
    constexpr int batch = 256; // Vertices.
    // The shortest of the three arrays sets the count, so no index runs past an end; vertices
    // beyond it are left alone.
    const auto count =
        static_cast<int>(std::min({originalVerticesJ.size(), deformVerticesJ.size(), resultVertsJ.size()}));
    // Each index writes only its own element, so the batches can run side by side.
    parallelFor(count, batch, [this](int begin, int end) {
        for (int index = begin; index < end; ++index)
            Execute(index);
    });
}

} // namespace game
