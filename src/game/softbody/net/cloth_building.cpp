/*
 * Sets up one soft part of a car: which kind it is, which collider its shape is read from, where
 * its nodes start and which beams join them. `prepareModelForNodes` comes first, because it sets
 * the flags, sizes and collider that `createNet` and `calculateBeams` depend on. A part is
 * recognised by its object's name unless it is a box. The body also gets a collision hull, whose
 * checker other parts reach through `mainSoft`.
 */
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/text/strings.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/layers.hpp"
#include "game/softbody/collision/render_mesh_collider.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/softbody/net/beam_tables.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/softbody/skinning/fast_node.hpp"

namespace game {
namespace {

using namespace engine;

/// The top row, then the bottom one.
std::vector<Vec3> stripPlaces(int columns, float width) {
    // Columns are a tenth of `width` apart whatever their number: with a width of 0.7, x runs 0,
    // 0.07, 0.14 and so on. A column's bottom node comes `columns` places after its top one.
    std::vector<Vec3> places;
    for (const float y : {0.1f, -0.1f})
        for (int column = 0; column < columns; ++column)
            places.emplace_back(0.35f - width / 2 + width / 10 * static_cast<float>(column), y, 0);
    return places;
}

std::vector<Vec3> cornerPlaces(Vec3 center, float halfEdge) {
    std::vector<Vec3> places;
    // The bits of `i` pick the corner: bit 0 for x, bit 2 for y, bit 1 for z. So 5 gives (+, +,
    // -).
    for (int i = 0; i < 8; ++i)
        places.push_back(center + (Vec3(i & 1, i >> 2, i >> 1 & 1) * 2.f - 1.f) * halfEdge);
    return places;
}

std::vector<Vec3> boxPlaces(float halfEdge) {
    constexpr Vec2 rim[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    // Indices 0 to 7 are the lower rim and 8 to 15 the upper one. The pairs add the middles of the
    // four upright edges and of the six faces, such as 1 and 6 for the bottom, which makes 26
    // places.
    constexpr std::pair<int, int> midpoints[] = {{0, 8},  {2, 10}, {5, 13}, {7, 15}, {1, 6},
                                                 {9, 14}, {3, 11}, {1, 9},  {4, 12}, {6, 14}};
    std::vector<Vec3> places;
    for (const float y : {-1.f, 1.f})
        for (const Vec2 place : rim)
            places.push_back(Vec3(place.x, y, place.y) * halfEdge);
    for (const auto& [a, b] : midpoints)
        places.push_back((places[a] + places[b]) / 2.f);
    return places;
}

// The last child that matches decides the result, even when an earlier one matched too.
MeshCollider* lastColliderNamed(const Transform& parent, std::string_view part) {
    MeshCollider* found = nullptr;
    for (const Transform* child : parent.children())
        if (contains(child->object().name, part))
            found = child->object().get<MeshCollider>();
    return found;
}

} // namespace

void SimulateCloth::prepareModelForNodes() {
    singleSphereTransform = transform().parent()->object().addChild("singleSphere_" + name()).transform();
    if (!separateUpdate)
        rigid = object().getInParents<Rigidbody>();
    nodeController = object().add<fastNode>();
    nodeController->filter = object().get<MeshFilter>();

    if (boxSoft)
        width = boxSoftSmall ? 0.1f : 0.35f;
    else
        recogniseKind();
    chooseRayCollider();
    if (isBody) {
        // Hands `rigid` on to the checker, so it must follow the lookup above.
        createHull();
    } else if (!boxSoft) {
        blockSize = 4;
        width = isGlass ? 0.25f : 1;
    }

    mainSoft = findBody();
    if (mainSoft)
        collisionChecker = mainSoft->collisionChecker;
}

SimulateCloth* SimulateCloth::findBody() const {
    // A box may sit anywhere in the car, so it asks the car's damage controller for the body's looks.
    if (boxSoft) {
        const deformationTest* damage = object().getInParents<deformationTest>(Inactive::Include);
        return damage && damage->meshBody ? damage->meshBody->object().get<SimulateCloth>() : nullptr;
    }
    const Transform* body = transform().parent() ? transform().parent()->find("body") : nullptr;
    return body ? body->object().get<SimulateCloth>() : nullptr;
}

// Parts are looked for anywhere in the name and independently of one another, so one name can set
// several flags. Where that happens, later blocks overwrite the values of earlier ones.
void SimulateCloth::recogniseKind() {
    const auto named = [this](std::string_view part) { return contains(name(), part); };
    const auto makePanel = [this](float shift, int sweeps) {
        zPlus = shift;
        TOLERANCE = 0.01f;
        iterations = sweeps;
        f1 = 0.05f;
    };
    isBody = named("body");
    isLFender = named("fender_FL");
    isRFender = named("fender_FR");
    isFrontBumper = named("front");
    isBackBumper = named("back");
    isGlass = named("glass");
    isHood = named("hood");
    isLDoor = named("doorFL") || named("doorRL");
    isRDoor = named("doorFR") || named("doorRR");

    if (isBody) {
        zPlus = -0.2f;
        rayY = rayX = boundsSideY = true;
    }
    if (isFrontBumper)
        makePanel(0.2f, 5);
    if (isBackBumper)
        makePanel(-0.2f, 5);
    if (isGlass)
        zPlus = 0.2f;
    if (isHood)
        makePanel(0.2f, 100);
    if (isDoor())
        makePanel(0.2f, 5);
}

// Boxes, fenders, bumpers and glass get a new collider from their own mesh, and doors use the one
// they carry. Body and hood look under `paintMesh`, a child of the grandparent, or among their own
// children if there is none.
void SimulateCloth::chooseRayCollider() {
    if (boxSoft || isFender() || isBumper() || isGlass) {
        editorRayCollider = object().add<MeshCollider>(object().require<MeshFilter>().mesh(), true);
    } else if (isDoor()) {
        editorRayCollider = object().get<MeshCollider>();
    } else if (isBody || isHood) {
        const Transform* grandparent = transform().parent() ? transform().parent()->parent() : nullptr;
        const Transform* paintMesh = grandparent ? grandparent->find("paintMesh") : nullptr;
        editorRayCollider = lastColliderNamed(paintMesh ? *paintMesh : transform(), isHood ? "hood" : "body");
    }
}

void SimulateCloth::createHull() {
    Object& parts = *object().parent();
    Object& hull = parts.addChild("col(Soft)");
    hull.setLayer(layers::car);
    hull.transform().setPosition(transform().position());
    hull.add<Rigidbody>().setKinematic(true);
    colSoft = hull.add<MeshCollider>(nullptr, true);
    collisionChecker = hull.add<softCollisionChecker>();
    collisionChecker->soft = this;
    collisionChecker->rigid = rigid;
    collisionChecker->colSoft = colSoft;
    fastNode& skinner = hull.add<fastNode>();
    skinner.filterCol = colSoft;
    skinner.noAttachFromChildren = skinner.updCol = true;
    collisionChecker->colliderRebuilder = skinner;

    Object& solid = parts.addChild("col(Soft)[render]");
    solid.setLayer(layers::carBody);
    // Both objects have the same parent here, so an equal local pose puts them in the same place;
    // under `gasTank` it would be measured from there.
    solid.transform().setLocalPose(transform().localPose());
    addMesh(solid, nullptr, Resources::load<Material>("matTriangleDebug"));
    renderMeshCollider& builder = solid.add<renderMeshCollider>();
    builder.renderFilter = solid.get<MeshFilter>();
    builder.col = colSoft;
    builder.rend = true;
    if (Transform* gasTank = parts.transform().find("gasTank"))
        solid.transform().setParent(gasTank);
}

std::vector<Vec3> SimulateCloth::newNodePlaces() const {
    // The small box is centred on the bounds of the collider's mesh, so `editorRayCollider` must
    // exist by now.
    if (boxSoft)
        return boxSoftSmall ? cornerPlaces(editorRayCollider->mesh()->bounds().center(), width) : boxPlaces(width);
    if (isBumper()) {
        std::vector<Vec3> places = stripPlaces(7, sizeXBumper);
        // Slots 3 and 10 are the top and bottom of the middle one of seven columns, which is put
        // at x 0.
        places[3].x = places[10].x = 0;
        return places;
    }
    return isFender() ? stripPlaces(4, sizeXBumper) : gridPlaces(blockSize, width);
}

void SimulateCloth::createNet() {
    replaceNodes(newNodePlaces());
}

void SimulateCloth::prepareInitSort() {
    if (isGrid())
        NodeNet::prepareInitSort();
}

void SimulateCloth::calculateBeams() {
    // A grid's table depends on `sqrtVertCount`, so `prepareNet` has to run first. Rows are
    // appended, and a second call would add them again.
    const BeamTable table = boxSoft      ? boxSoftSmall ? smallBoxBeams() : boxBeams()
                                 : isBumper() ? bumperBeams()
                            : isFender() ? fenderBeams()
                                         : gridBeams(sqrtVertCount, nodeCount());
    for (const std::vector<int>& row : table)
        addBeamsNs(0, row, true);
}

void SimulateCloth::addBeamsNs(int slot, const std::vector<int>& list, bool newRow) {
    // A new row goes to the end and ignores `slot`; otherwise the row must exist, or `at` throws.
    std::vector<int>& row = (newRow ? beams.emplace_back() : beams.at(slot)).b;
    row.insert(row.end(), list.begin(), list.end());
}

} // namespace game
