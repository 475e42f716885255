#include "content/cars/display_car.hpp"
#include "content/cars/player/player_car.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/text/strings.hpp"
#include "game/damage/appearance/stuck_to_mesh.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/softbody/collision/render_mesh_collider.hpp"
#include "game/softbody/collision/simulate_single.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/softbody/skinning/fast_node.hpp"

namespace content {
namespace {

using namespace engine;
using namespace game;

// A node is a sphere of 0.2 m. Sunk this far, it meets a wall a little before the paint does, and the solid body, which
// is drawn tight round the nodes, a little after.
constexpr float nodeDepth = 0.1f;       // m
constexpr float panelNodeDepth = 0.07f; // m
constexpr float glassNodeDepth = 0.13f; // m. Deeper than the body's, which must take a blow first.
constexpr float floorClearance = 0.1f;  // m by which the floor's nodes lie above the sill.
constexpr float endClearance = 0.1f;    // m more at the nose and tail, for ramps.
constexpr int bodyRows = 9;

/// Where a node belongs, in the car's space.
using Placing = FunctionRef<Vec3(int node)>;

Bounds boundsOf(const CarPart& part) {
    return part.mesh->bounds().transformed(part.pose.matrix());
}

float share(int index, int count) {
    return static_cast<float>(index) / static_cast<float>(count - 1);
}

Vec3 mirrored(Vec3 point, float side) {
    return point * Vec3(side, 1, 1);
}

/// Spreads each node's pull wider than a skinner does by itself, so that metal bends in waves and not in lumps.
void smoothSkinning(fastNode& skinner) {
    skinner.manualWeight = true;
    skinner.weight = 4;
    skinner.weightMin = 0.008f;
}

/// The first seven steps, which need the grid still flat.
SimulateCloth& beginNet(SimulateCloth& cloth) {
    cloth.prepareModelForNodes();
    smoothSkinning(*cloth.nodeController);
    cloth.createNet();
    cloth.buildVars();
    cloth.prepareNet();
    cloth.prepareInitSort();
    cloth.preBeams();
    cloth.calculateBeams();
    return cloth;
}

SimulateCloth& beginNet(Object& part) {
    return beginNet(part.add<SimulateCloth>());
}

void finishNet(SimulateCloth& cloth) {
    cloth.calculateInitDistances();
    if (cloth.editorRayCollider && &cloth.editorRayCollider->object() == &cloth.object())
        cloth.editorRayCollider->destroyNow();
}

SimulateCloth& addNet(Object& part, Placing placing) {
    SimulateCloth& cloth = beginNet(part);
    for (int node = 0; node < cloth.nodeCount(); ++node)
        cloth.controlPoints[node]->setPosition(placing(node));
    finishNet(cloth);
    return cloth;
}

/// A point under the skin, found from outside along `inwards`.
Vec3 underSkin(const BodySkin& skin, Vec3 point, Vec3 inwards, float depth) {
    constexpr float standOff = 4; // m
    const auto hit = skin.raycast({point - inwards * standOff, inwards});
    return hit ? hit->position - hit->normal * depth : point;
}

/// The share of the body's length at which a row of its net lies: evenly spread, or drawn together towards the middle
/// by `gather` (below 1, the rows keep their order; the end rows stay at the ends).
float rowShare(int row, float gather) {
    const float even = share(row, bodyRows);
    return even + gather * std::sin(2 * pi * even) / (2 * pi);
}

/// The right half of a row of the body's net, in the order of `pointsLines`: centre, top, belt and sill.
std::array<Vec3, 4> bodyRow(const BodySkin& skin, int row, float gather) {
    const Bounds& box = skin.bounds();
    const float z = lerp(box.min.z + nodeDepth, box.max.z - nodeDepth, rowShare(row, gather));
    const bool atEnd = row == 0 || row == bodyRows - 1;
    // The ends are rounded, so their outer nodes are taken from where the body has its width.
    const float outerZ = atEnd ? z - signOf(z) * 0.14f : z;
    return {skin.top(0, z) - Axis::up * nodeDepth, skin.roofEdge(outerZ) - Vec3(nodeDepth, nodeDepth * 0.6f, 0),
            skin.belt(outerZ) - Vec3(nodeDepth * 0.5f, nodeDepth * 1.5f, 0),
            skin.sill(outerZ) + Vec3(-nodeDepth * 0.5f, floorClearance + (atEnd ? endClearance : 0), 0)};
}

SimulateCloth& addBodyNet(Object& body, const BodySkin& skin, float gather) {
    SimulateCloth& cloth = beginNet(body);
    cloth.assignPointLines();
    cloth.buildAdditionalNodes();
    for (int row = 0; row < bodyRows; ++row) {
        const std::array<Vec3, 4> places = bodyRow(skin, row, gather);
        for (int line = 0; line < 7; ++line)
            cloth.pointsLines[line][row]->setPosition(line < 4 ? places[line] : mirrored(places[line - 3], -1));
    }
    cloth.buildAdditionalNodesBottom();
    // The floor line is laid between the outer nodes; its ends must reach the middle of the nose and the tail.
    const auto& floor = cloth.pointsLines.back();
    for (const auto& [index, row] : {std::pair(0, 0), {1, 0}, {9, bodyRows - 1}, {10, bodyRows - 1}})
        floor[index]->setPosition({0, floor[index]->position().y, bodyRow(skin, row, gather)[0].z});

    finishNet(cloth);
    cloth.assignColSoftFastNodes();
    cloth.loadDefTriangles();
    return cloth;
}

/// A 4 x 4 net lying on top of the car, whose nodes run rear to front in columns from left to right.
SimulateCloth& addTopNet(Object& part, const CarModel& model, float depth) {
    const Bounds whole = boundsOf(model.part(part.name));
    const Bounds box = Bounds::fromCenter(whole.center(), whole.size() - 2 * panelNodeDepth);
    return addNet(part, [&](int node) {
        const Vec3 place = box.min + box.size() * Vec3(share(node / 4, 4), 0, share(node % 4, 4));
        return model.skin.top(place.x, place.z) - Axis::up * depth;
    });
}

/// The hood and the fenders pass each push on as a wave that multiplies it; small nodes keep the pushes small.
void softenWave(SimulateCloth& cloth, float nodeRadius) {
    cloth.useInspectorSettings = true;
    cloth.rangeNode = nodeRadius;
    cloth.f1 = 0.2f;
    cloth.TOLERANCE = 0.1f; // Slack enough to crumple, where a taut net would fold over itself.
}

void addHoodNet(Object& hood, const CarModel& model) {
    // A ridge across the net makes the hood fold up in the middle, as a real one is made to.
    constexpr float rowLift[] = {0, 0.1f, 0.06f, 0.02f}; // m
    SimulateCloth& cloth = addTopNet(hood, model, panelNodeDepth);
    for (int node = 0; node < cloth.nodeCount(); ++node)
        cloth.controlPoints[node]->translate(Axis::up * rowLift[node % 4]);
    cloth.calculateInitDistances();
    softenWave(cloth, 0.09f);
}

/// A net standing in the car's side, from shares of the panel's length and height.
void addSideNet(Object& part, const Bounds& box, const BodySkin& skin, FunctionRef<Vec2(int node)> shares) {
    const float side = signOf(box.center().x);
    addNet(part, [&](int node) {
        const Vec2 place = shares(node);
        const float z = lerp(box.min.z + panelNodeDepth, box.max.z - 2 * panelNodeDepth, place.x);
        const float y =
            lerp(box.min.y + 2 * panelNodeDepth, std::min(box.max.y, skin.belt(z).y) - panelNodeDepth, place.y);
        return Vec3(side * (skin.halfWidth(y, z) - panelNodeDepth), y, z);
    });
}

void addDoorNet(Object& door, const CarModel& model) {
    // Nets know a door as "doorFL", hinges as "door_FL".
    const std::string name = std::exchange(door.name, replaceAll(door.name, "_", ""));
    addSideNet(door, boundsOf(model.part(name)), model.skin,
               [](int node) { return Vec2(share(node % 4, 4), share(node / 4, 4)); });
    door.name = name;
}

void addFenderNet(Object& fender, const CarModel& model) {
    addSideNet(fender, boundsOf(model.part(fender.name)), model.skin,
               [](int node) { return Vec2(share(node % 4, 4), node < 4 ? 1 : 0.45f); });
    softenWave(fender.require<SimulateCloth>(), 0.075f);
}

/// A flat grid through the middle of a wing, four nodes across its chord.
void addWingNet(Object& wing, const CarModel& model) {
    const Bounds box = boundsOf(model.part(wing.name));
    SimulateCloth& cloth = beginNet(wing);
    const int rows = (cloth.nodeCount() + 3) / 4;
    for (int node = 0; node < cloth.nodeCount(); ++node) {
        const Vec3 share3{lerp(0.1f, 0.9f, share(node / 4, std::max(rows, 2))), 0.5f,
                          lerp(0.15f, 0.85f, share(node % 4, 4))};
        cloth.controlPoints[node]->setPosition(box.min + box.size() * share3);
    }
    finishNet(cloth);
}

void addBumperNet(Object& bumper, const CarModel& model) {
    const Bounds box = boundsOf(model.part(bumper.name));
    const Vec3 inwards = -Axis::forward * signOf(box.center().z);
    SimulateCloth& cloth = addNet(bumper, [&](int node) {
        const float x = lerp(box.min.x, box.max.x, lerp(0.06f, 0.94f, share(node % 7, 7)));
        const float y = lerp(box.min.y, box.max.y, node < 7 ? 0.85f : 0.42f);
        return underSkin(model.skin, {x, y, box.center().z}, inwards, panelNodeDepth);
    });
    // The rear bumper is plastic: it gives in broad, even hollows, which linear weights draw better than pulls that
    // grow near each node.
    if (bumper.name == "backBumper")
        cloth.nodeController->useNodeVertexUpdater = true;
}

/// A load that only what the car hits bends: a box of 26 nodes round its middle, or a small one with a node in each
/// corner.
void addBoxNet(Object& part, bool small) {
    constexpr float smallNodeRadius = 0.08f; // m
    SimulateCloth& cloth = part.add<SimulateCloth>();
    cloth.boxSoft = true;
    cloth.boxSoftSmall = small;
    beginNet(cloth);
    if (small) {
        cloth.assignSoftSmallBounds();
        // Drawn in by their radius, so that they meet a wall where the box's own sides do.
        Vec3 middle;
        for (const Ref<Transform>& node : cloth.controlPoints)
            middle += node->localPosition() / static_cast<float>(cloth.nodeCount());
        for (const Ref<Transform>& node : cloth.controlPoints) {
            const Vec3 out = node->localPosition() - middle;
            node->setLocalPosition(node->localPosition() -
                                   Vec3(signOf(out.x), signOf(out.y), signOf(out.z)) * smallNodeRadius);
        }
        cloth.useInspectorSettings = true;
        cloth.rangeNode = smallNodeRadius;
    }
    finishNet(cloth);
}

/// The slot of a node of the finished body, by its row from the rear and its place round the car from the left sill.
int bodySlot(int row, int around) {
    constexpr int firstOfNose[] = {61, 59, 57, 49, 51, 53, 55};
    constexpr int floorLine = 7, firstOfFloor = 64;
    if (around == floorLine)
        return firstOfFloor + row;
    return row < 7 ? around + 7 * row : firstOfNose[around] + row - 7;
}

trianglesSet bodyHull() {
    constexpr int ring = 8, rearCentre = 63, frontCentre = 73;
    trianglesSet hull;
    for (int around = 0; around < ring; ++around) {
        const int next = (around + 1) % ring;
        for (int row = 0; row + 1 < bodyRows; ++row) {
            hull.triangles.push_back({{bodySlot(row, around), bodySlot(row + 1, around), bodySlot(row + 1, next)}});
            hull.triangles.push_back({{bodySlot(row, around), bodySlot(row + 1, next), bodySlot(row, next)}});
        }
        hull.triangles.push_back({{rearCentre, bodySlot(0, around), bodySlot(0, next)}});
        hull.triangles.push_back({{frontCentre, bodySlot(bodyRows - 1, next), bodySlot(bodyRows - 1, around)}});
    }
    return hull;
}

} // namespace

void skinToBody(Object& part, const SimulateCloth& body) {
    MeshFilter& filter = part.require<MeshFilter>();
    const auto mesh = std::make_shared<Mesh>();
    const Mat4 toBody = body.transform().worldToLocal() * part.transform().localToWorld();
    for (int slot = 0; slot < filter.mesh()->subMeshCount(); ++slot)
        mesh->append(*filter.mesh(), slot, toBody, slot);
    filter.setMesh(mesh);
    part.transform().setPose(body.transform().pose());

    fastNode& skinner = part.add<fastNode>();
    smoothSkinning(skinner);
    skinner.noAttachFromChildren = true;
    skinner.controlPoints = body.controlPoints;
    body.nodeController->followers.push_back(skinner);
}

void hangFromNearestNode(const SimulateCloth& net, Transform& part) {
    part.setParent(std::ranges::min(net.controlPoints, {}, [&](const Ref<Transform>& node) {
                       return distance(node->position(), part.position());
                   }).get());
}

void addNets(const PlayerCar& car) {
    Object& parts = car.parts;
    const CarModel& model = car.model;
    const auto part = [&](std::string_view name) -> Object* {
        const Transform* found = parts.transform().find(name);
        return found ? &found->object() : nullptr;
    };
    const SimulateCloth& body = addBodyNet(*part("body"), model.skin, model.record->netGather);
    parts.getInChildren<renderMeshCollider>(Inactive::Include)->rend = false;
    skinToBody(*part("interior"), body);
    // The radiator's node alone would leave it standing whole in a nose that is crushed on one side.
    Object& core = addCarPart(parts, model.part("Radiator"), car.materials);
    core.name = "cooler";
    skinToBody(core, body);
    part("Radiator")->require<MeshRenderer>().setEnabled(false);

    addHoodNet(*part("hood"), model);
    addTopNet(*part("glass"), model, glassNodeDepth);
    for (const char* name : {"frontBumper", "backBumper"})
        addBumperNet(*part(name), model);
    for (const char* name : {"fender_FL", "fender_FR"})
        addFenderNet(*part(name), model);
    for (const char* name : {"door_FL", "door_FR", "door_RL", "door_RR"})
        if (Object* door = part(name))
            addDoorNet(*door, model);
    for (const char* name : {"wing_L", "wing_R"})
        if (Object* wing = part(name))
            addWingNet(*wing, model);
    if (Object* crate = part("crate"))
        addBoxNet(*crate, false);
    if (Object* toolbox = part("toolbox"))
        addBoxNet(*toolbox, true);

    // The lettering stays on the plate, however the panel that carries it is bent.
    const CarRecord& record = *model.record;
    const char* carrier = record.plateHeight < record.shape.tail.bumperTop ? "backBumper" : "body";
    car.appearance().text->object().add<StuckToMesh>().stick(part(carrier)->require<MeshFilter>(),
                                                             model.part(carrier).slotOf(Surface::Plate));

    for (const auto& [name, radius] :
         {std::pair("Engine", 0.4f), {"Radiator", 0.2f}, {"steeringWheel", 0.2f}, {"licensePlate", 0.1f}})
        part(name)->add<simulateSingle>().rangeNode = radius;
}

void registerNetResources() {
    Resources::add<trianglesSet>("trianglesSet", bodyHull);
    Resources::add<Material>("matTriangleDebug",
                             [] { return Material::create("unlit_alpha", Color::green.withAlpha(0.2f)); });
}

} // namespace content
