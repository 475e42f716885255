/*
 * Checks the car, wheel and plate models as geometry, from the raw meshes up to the display car
 * assembled in a scene. The helpers at the top bring parts into the car's space, walk the painted
 * triangles and measure how much of the texture square they cover; reach() casts rays at chosen
 * parts. The tests sweep all cars and levels of detail for general soundness, and use car 0 for
 * measurements of single features. In the car's space x points right, y up and z forward, and
 * lengths are in metres.
 */
#include "content/cars/body/fittings.hpp"
#include "content/cars/display_car.hpp"
#include "content/cars/wheels.hpp"
#include "content/meshes/shapes.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/quality.hpp"
#include "support/world.hpp"

#include <limits>

namespace content {
namespace {

using namespace engine;
using support::IsBetween;
using support::IsNear;

// Part meshes have their own origins, so boxes can only be compared once the pose is applied.
Bounds boundsInCar(const CarPart& part) {
    return part.mesh->bounds().transformed(part.pose.matrix());
}

/// Calls `visit` with the vertex indices of each painted triangle.
void forEachPainted(const CarModel& model, const std::function<void(const Mesh&, int, int, int)>& visit) {
    // Parts whose first surface is not paint are skipped, because only submesh 0 is read.
    for (const CarPart& part : model.parts)
        if (part.slotOf(Surface::Paint) == 0)
            for (auto corners = part.mesh->triangles(0); !corners.empty(); corners = corners.subspan(3))
                visit(*part.mesh, corners[0], corners[1], corners[2]);
}

/// How many points of a lattice over the UV square lie in no painted triangle, in one, and in more.
std::array<int, 3> paintCoverage(const CarModel& model) {
    constexpr int size = 200;
    std::vector<int> hits(size * size);
    // Scales each triangle's UVs to lattice steps and tests only the points in its bounding box.
    // The uneven offsets 0.41 and 0.57 keep the samples off edges that run along the lattice or
    // its diagonals, where a point shared by two neighbours could count twice.
    forEachPainted(model, [&](const Mesh& mesh, int a, int b, int c) {
        const Outline triangle{mesh.uvs()[a] * float(size), mesh.uvs()[b] * float(size), mesh.uvs()[c] * float(size)};
        const Rect area = boundsOf(triangle);
        for (int y = floorToInt(area.min.y); y < area.max.y; ++y)
            for (int x = floorToInt(area.min.x); x < area.max.x; ++x)
                if (contains(triangle, {x + 0.41f, y + 0.57f}))
                    ++hits.at(y * size + x);
    });
    // Sorts the points by hits, with everything from two up in the last slot: a point hit five
    // times counts once as overlapping.
    std::array<int, 3> coverage{};
    for (const int count : hits)
        ++coverage[std::min(count, 2)];
    return coverage;
}

TEST(CarModels, EveryCarIsSoundAndWithinItsBudget) {
    // Many tests below use car 0 by its number.
    ASSERT_THAT(carIds(), testing::Contains(0));
    for (const int id : carIds())
        for (const CarDetail detail : {CarDetail::Full, CarDetail::Traffic, CarDetail::Distant}) {
            const CarModel& model = *carModel(id, detail);
            constexpr std::array<const char*, 3> names{"", " in traffic", " from afar"};
            SCOPED_TRACE(model.record->model + names[static_cast<int>(detail)]);
            // Least and most triangles, indexed by the value of CarDetail, as the names above are.
            // A new level needs an entry in both arrays and in the loop.
            constexpr std::array<std::pair<int, int>, 3> budgets{{{12'000, 25'000}, {1'000, 3'000}, {600, 1'800}}};
            const auto [least, most] = budgets[static_cast<int>(detail)];
            EXPECT_THAT(model.triangleCount(), IsBetween(least, most));
            for (const CarPart& part : model.parts) {
                const Mesh& mesh = *part.mesh;
                EXPECT_TRUE(mesh.isValid() && mesh.triangleCount() > 0) << part.name;
                // Each surface of a part has its own submesh, so a slot number serves for both
                // lists.
                EXPECT_EQ(mesh.subMeshCount(), std::ssize(part.surfaces)) << part.name;
                EXPECT_EQ(mesh.tangents().size(), mesh.vertices().size()) << part.name;
                EXPECT_TRUE(std::ranges::all_of(mesh.vertices(), isFinite)) << part.name;
                EXPECT_TRUE(std::ranges::all_of(mesh.normals(), [](Vec3 n) { return std::abs(length(n) - 1) < 0.01f; }))
                    << part.name;
            }
            // Above 0 means that the body has a brake light and that it doesn't take the first
            // slot, where paint is looked for.
            EXPECT_GT(model.part("body").slotOf(Surface::BrakeLight), 0);
            const auto [bare, once, overlapping] = paintCoverage(model);
            // With no overlap the two counts add up to 40,000, so this asks for more than 8,000
            // painted points, a fifth of the square.
            EXPECT_GT(once, bare / 4);
            // Two triangles on the same spot of the texture would both show whatever is drawn
            // there.
            EXPECT_EQ(overlapping, 0);
        }
}

TEST(CarModels, FromAfarACarHasTheSamePartsInTheirPlacesWithFewerTriangles) {
    for (const int id : carIds()) {
        const CarModel& near = *carModel(id, CarDetail::Traffic);
        const CarModel& afar = *carModel(id, CarDetail::Distant);
        SCOPED_TRACE(near.record->model);
        // Under three quarters, in whole numbers: against 1,000 triangles near by, the distant
        // model may have at most 749.
        EXPECT_LT(afar.triangleCount() * 4, near.triangleCount() * 3);
        // The loop pairs parts by index, so it must not run on lists of different length.
        ASSERT_EQ(afar.parts.size(), near.parts.size());
        for (std::size_t i = 0; i < near.parts.size(); ++i) {
            EXPECT_EQ(afar.parts[i].name, near.parts[i].name);
            const Bounds far = boundsInCar(afar.parts[i]), close = boundsInCar(near.parts[i]);
            // Within about a pixel where the distant make is first drawn.
            EXPECT_LT(maxComponent(max(abs(far.min - close.min), abs(far.max - close.max))), 0.06f)
                << near.parts[i].name;
        }
        EXPECT_EQ(afar.landmarks.wheels, near.landmarks.wheels);
    }
}

TEST(CarModels, PanelsAreMeshedFinelyEnoughToDent) {
    float longest = 0;
    // Gathers the longest edge of any painted triangle of car 0.
    forEachPainted(*carModel(0), [&](const Mesh& mesh, int a, int b, int c) {
        const std::vector<Vec3>& at = mesh.vertices();
        longest = std::max({longest, distance(at[a], at[b]), distance(at[b], at[c]), distance(at[c], at[a])});
    });
    // The diagonal of such a square is 0.1697 m, just under the limit. A dent moves vertices, so
    // longer edges would bend too coarsely.
    EXPECT_LT(longest, 0.17f) << "the diagonal of a 12 cm square";
}

// Takes each hinged panel from its closed place to its open angle and looks at where its middle
// goes.
TEST(CarModels, PanelsLieWhereTheirNamesSayAndOpenOutwards) {
    const struct {
        const char* name;
        Vec3 side;    ///< The signs of its middle's x and z.
        Vec3 opening; ///< The way its middle moves as it opens.
    } cases[] = {{"door_FL", {-1, 0, 1}, -Axis::right},   {"door_FR", {1, 0, 1}, Axis::right},
                 {"door_RL", {-1, 0, -1}, -Axis::right},  {"door_RR", {1, 0, -1}, Axis::right},
                 {"fender_FL", {-1, 0, 1}, -Axis::right}, {"fender_FR", {1, 0, 1}, Axis::right},
                 {"hood", {0, 0, 1}, Axis::up},           {"frontBumper", {0, 0, 1}, -Axis::up},
                 {"backBumper", {0, 0, -1}, -Axis::up}};
    for (const auto& [name, side, opening] : cases) {
        const CarPart& part = carModel(0)->part(name);
        // The factor drops the height. The hood and the bumpers must sit exactly on the centre
        // line, since the sign of even a tiny x would not be 0.
        EXPECT_EQ(sign(part.pose.position) * Vec3(1, 0, 1), side) << name;
        EXPECT_EQ(part.slotOf(Surface::Paint), 0) << name;
        // The arm runs from the hinge to the panel's middle. Turning it by the open angle and
        // subtracting it gives the middle's travel: an arm of 0.5 m swung by 60 degrees moves 0.43
        // m sideways. At least 5 cm must go the expected way.
        const Vec3 arm = part.pose.position - part.hinge.value().anchor;
        EXPECT_GT(dot(rotationAbout(part.hinge->axis, part.hinge->openAngle) * arm - arm, opening), 0.05f) << name;
    }
    EXPECT_EQ(carModel(0)->part("door_FL").slotOf(Surface::SideGlass), 1);
}

/// How far a ray gets before it meets a face turned towards it, of any of the parts; each part moved by its own shift.
float reach(const CarModel& model, const std::vector<std::pair<const char*, Vec3>>& parts, Vec3 from, Vec3 direction) {
    // Stays infinite when nothing is hit, which fails the callers' upper limits.
    float nearest = std::numeric_limits<float>::infinity();
    for (const auto& [name, shift] : parts) {
        const CarPart& part = model.part(name);
        const std::vector<Vec3>& at = part.mesh->vertices();
        const std::vector<int>& corners = part.mesh->triangles();
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
            const Vec3 a = part.pose.toWorld(at[corners[i]]) + shift, b = part.pose.toWorld(at[corners[i + 1]]) + shift,
                       c = part.pose.toWorld(at[corners[i + 2]]) + shift;
            // Solves for the hit point as a + u * ab + v * ac. The sign of the determinant tells
            // which way the face is turned.
            const Vec3 ab = b - a, ac = c - a, p = cross(direction, ac);
            const float det = dot(ab, p);
            if (det <= 1e-12f) // Turned away, or edge on.
                continue;
            const Vec3 s = from - a;
            const float u = dot(s, p) / det;
            const Vec3 q = cross(s, ab);
            const float v = dot(direction, q) / det;
            // Distance in lengths of `direction`, so it is in metres only for a unit direction.
            const float t = dot(ac, q) / det;
            // Inside the triangle, edges included, and ahead of the start.
            if (u >= 0 && v >= 0 && u + v <= 1 && t > 0)
                nearest = std::min(nearest, t);
        }
    }
    return nearest;
}

TEST(CarModels, TheGapBetweenTwoDoorsStaysShutBelowThePaintWhenTheySitAHairApart) {
    const CarModel& model = *carModel(0);
    const Outline& seam = model.record->doorLines[1];
    // The midpoint of the seam's central segment: of four points, those at index 1 and 2. The seam
    // needs at least two points.
    const Vec2 middle = (seam[seam.size() / 2] + seam[seam.size() / 2 - 1]) / 2.f; // (z, y)
    // Rays start one metre outside the skin, so reach() minus 1 is the depth behind the paint.
    const float outside = model.skin.halfWidth(middle.y, middle.x) + 1;
    // Each door a millimetre off its place, away from the other, as hinges and dents leave them.
    const std::vector<std::pair<const char*, Vec3>> parts{
        {"door_FR", Axis::forward * 0.001f}, {"door_RR", -Axis::forward * 0.001f}, {"body", {}}};
    // Checks the set-up first: 30 cm ahead of the seam the ray must meet the front door about one
    // metre away.
    ASSERT_LT(reach(model, parts, {outside, middle.y, middle.x + 0.3f}, -Axis::right), 1.01f) << "the door's paint";
    float deepest = 0;
    // Sweeps 3 cm across the seam in steps of 0.2 mm. The doors are 2 mm further apart than in
    // their places, so about ten rays fall into that extra width.
    for (float z = middle.x - 0.015f; z <= middle.x + 0.015f; z += 0.0002f)
        deepest = std::max(deepest, reach(model, parts, {outside, middle.y, z}, -Axis::right) - 1);
    // A ray that slips between the doors and past the body's own faces would go far deeper, or on
    // to infinity.
    EXPECT_LT(deepest, 0.045f) << "metres past the paint, where the gap should stop what looks in";
}

TEST(CarModels, ATrimThatStandsProudIsLitAlongItsEdgeAsItsFaceIs) {
    // The black trim along the sill stands 8 mm proud. Had the step at its top edge a normal of its own, facing up, it
    // would mirror the sky in a row of bright dots.
    const CarModel& model = *carModel(0);
    const CarPart& body = model.part("body");
    const Mesh& mesh = *body.mesh;
    int checked = 0, turnedAway = 0;
    // Walks the corners of triangles, not the vertices, so a vertex shared by several triangles is
    // counted for each of them.
    for (const int corner : mesh.triangles(body.slotOf(Surface::Gloss))) {
        const Vec3 place = body.pose.toWorld(mesh.vertices()[corner]);
        const float sill = model.skin.sill(place.z).y;
        // Keeps the right side, the metre on either side of the middle, and what lies no more than
        // 10 cm above the sill. Other glossy pieces of the body are left out by this.
        if (place.x < 0 || std::abs(place.z) > 1 || place.y > sill + 0.1f)
            continue;
        // The skin's normal is taken at the same height, but at least 1 cm above the sill's edge
        // so that the ray from outside has skin to meet; value() throws if it misses.
        const Vec3 out =
            model.skin.raycast({{3, std::max(place.y, sill + 0.01f), place.z}, -Axis::right}).value().normal;
        // 0.7 allows about 45 degrees between the normals. One that faces straight up beside an
        // upright skin gives 0 and is counted.
        turnedAway += dot(body.pose.rotation * mesh.normals()[corner], out) < 0.7f;
        ++checked;
    }
    // Guards the check below, which would pass for nothing if the filter let no corner through.
    EXPECT_GT(checked, 20);
    EXPECT_EQ(turnedAway, 0) << "corners of the trim's triangles whose normals turn away from the skin's";
}

TEST(CarModels, NothingOfThePlatesFrameLiesBehindItsFace) {
    // Anything just behind the face would show through it in turns as the bumper that carries both settles.
    const MeshBuilder plate = plateShape();
    Outline facePoints;
    for (const MeshBuilder::Face& triangle : plate.faces)
        if (triangle.slot == static_cast<int>(Surface::Plate))
            for (const int corner : triangle.corners)
                facePoints.emplace_back(plate.vertices[corner].position);
    const Rect face = boundsOf(facePoints);
    // Also proves that face triangles were found at all, since the rectangle comes from their
    // corners.
    ASSERT_GT(face.size().x, 0.4f);
    // The face's rectangle includes its corners. If those are rounded, frame triangles may rightly
    // lie inside it there, so the test area is drawn in by this much.
    constexpr float cornerRadius = 0.012f;
    int frame = 0, behind = 0;
    for (const MeshBuilder::Face& triangle : plate.faces) {
        if (triangle.slot == static_cast<int>(Surface::Plate))
            continue;
        ++frame;
        // A triangle is placed by the mean of its corners, seen from the front; its depth plays no
        // part.
        Vec2 middle(0);
        for (const int corner : triangle.corners)
            middle += Vec2(plate.vertices[corner].position) / 3.f;
        // For a face 0.5 m wide, a frame triangle counts as behind when its middle is less than
        // 0.25 - 0.012 = 0.238 m from the centre, and likewise in height.
        behind += all(lessThan(abs(middle - face.center()), face.size() / 2.f - cornerRadius));
    }
    EXPECT_GT(frame, 0);
    EXPECT_EQ(behind, 0);
}

TEST(CarModels, TheSkinCanBeSampledAndEnclosesWhatIsInside) {
    const CarModel& model = *carModel(0);
    const BodySkin& skin = model.skin;
    // The samplers answer for the right side, where x is positive; the left is its mirror image,
    // as the ray below confirms.
    EXPECT_THAT(skin.sill(0), IsNear(Vec3(0.875f, 0.165f, 0), 0.02f));
    EXPECT_THAT(skin.belt(-0.4f), IsNear(Vec3(0.87f, 0.925f, -0.4f), 0.03f));
    EXPECT_THAT(skin.top(0, -0.42f), IsNear(Vec3(0, 1.43f, -0.42f), 0.02f));
    // A ray from the left must land where halfWidth() puts the side, so the two ways of asking
    // agree.
    EXPECT_THAT(skin.raycast({{-5, 0.7f, 0}, Axis::right}).value().position,
                IsNear(Vec3(-skin.halfWidth(0.7f, 0), 0.7f, 0), 0.005f));
    // At this height, 1.5 m ahead of the middle, the ray passes over the car and the result is
    // empty.
    EXPECT_FALSE(skin.raycast({{-5, 1.3f, 1.5f}, Axis::right}));

    for (const char* name : {"Engine", "Radiator", "interior", "steeringWheel"}) {
        const CarPart& part = model.part(name);
        // How far the worst vertex sticks out, over the top or past a side. Negative means inside;
        // the start of -1 lies below what the limit cares about.
        float farthestOut = -1;
        for (const Vec3 vertex : part.mesh->vertices()) {
            const Vec3 point = part.pose.toWorld(vertex);
            farthestOut = std::max({farthestOut, point.y - skin.top(point.x, point.z).y,
                                    std::abs(point.x) - skin.halfWidth(point.y, point.z)});
        }
        // Two millimetres of leeway, as the skin is sampled and not exact.
        EXPECT_LT(farthestOut, 0.002f) << name;
    }
    // The driver's eye must be within 30 cm of the box around the front left door.
    EXPECT_TRUE(boundsInCar(model.part("door_FL")).grown(0.3f).contains(model.landmarks.driverEye));
}

TEST(DisplayCar, StandsOnItsTyresWithItsRimsOutsideAndItsMaterialsNamed) {
    support::World world;
    const CarModel& model = *carModel(0);
    Object& car = Object::create();
    addDisplayCar(car, model);

    const CarPart& body = model.part("body");
    // Materials come in the order of the part's slots, so slotOf() finds the one for a surface.
    const auto materials = CarMaterials(model).of(body);
    EXPECT_EQ(materials.at(body.slotOf(Surface::BrakeLight))->name, "bloom");
    EXPECT_NE(materials.at(body.slotOf(Surface::SideGlass))->name, CarMaterials(model)[Surface::Windscreen]->name);

    const Transform& wheels = *car.transform().find("Wheel Models");
    ASSERT_EQ(wheels.childCount(), 4);
    for (const Transform* wheel : wheels.children()) {
        // The pieces of a wheel are told apart only by their order under "Tire", so a change in
        // that order breaks the checks below.
        const auto boundsOfChild = [&](int index) {
            return wheel->find("Tire")->child(index).object().require<MeshRenderer>().bounds();
        };
        // The lowest point of the first piece touches the ground at height 0.
        EXPECT_NEAR(boundsOfChild(0).min.y, 0, 0.003f);
        // The second piece sits behind the axle on all four wheels, so it must not be mirrored
        // from front to back.
        EXPECT_LT(boundsOfChild(1).center().z, wheel->position().z);
        // Absolute values let one check serve both sides: the third piece is further from the
        // centre line than the wheel's own position.
        EXPECT_GT(std::abs(boundsOfChild(2).center().x), std::abs(wheel->position().x));
    }
}

TEST(DisplayCar, InTrafficIsDrawnFromAfarByItsDistantModelWhichCastsItsShadow) {
    support::World world;
    const CarModel& model = *carModel(0, CarDetail::Traffic);
    Object& car = Object::create();
    addDisplayCar(car, model, CarMaterials(model), carModel(0, CarDetail::Distant).get());

    // The switch distance grows and shrinks with the quality setting, so it is worked out here
    // rather than written as a number.
    const float reach = distantReach * Quality::current().detailReach;
    for (const CarPart& part : model.parts) {
        const Transform& object = *car.transform().find(part.name);
        const MeshRenderer& near = object.object().require<MeshRenderer>();
        const MeshRenderer& afar = object.find("From afar")->object().require<MeshRenderer>();
        const MeshRenderer& shadow = object.find("Shadow")->object().require<MeshRenderer>();
        // Only the separate shadow object is in the coarse caster class; both visible models are
        // in the fine one.
        EXPECT_EQ(near.casterDetail, Renderer::CasterDetail::Fine) << part.name;
        EXPECT_EQ(afar.casterDetail, Renderer::CasterDetail::Fine) << part.name;
        EXPECT_EQ(shadow.casterDetail, Renderer::CasterDetail::Coarse) << part.name;
        EXPECT_LT(maxComponent(abs(afar.bounds().center() - near.bounds().center())), 0.06f) << "in its place";
        // The eye is also 2 m up, which adds little: at 30 m sideways the true distance is 30.07
        // m. The margins of 2 m below cover it.
        const auto shown = [&](float away) {
            const Vec3 eye = object.position() + Vec3(away, 2, 0);
            return std::pair(near.isShownFrom(eye), afar.isShownFrom(eye));
        };
        // Exactly one model shows on each side of the switch, so the part neither vanishes nor is
        // drawn twice.
        EXPECT_EQ(shown(reach - 2), std::pair(true, false)) << part.name;
        EXPECT_EQ(shown(reach + 2), std::pair(false, true)) << part.name;
    }
}

TEST(WheelModels, EveryRimFitsEveryTyre) {
    // The loops below use the same counts as plain numbers, so a new rim or tyre must be entered
    // in both places.
    ASSERT_EQ(rimStyles().size(), 23u);
    ASSERT_EQ(tyreStyles().size(), 6u);
    for (int rim = 0; rim < 23; ++rim) {
        const Bounds bounds = rimMesh(rim)->bounds();
        // Equal to the last bit, because the fit against the tyres below is measured with rim 0
        // alone and must hold for the others.
        EXPECT_EQ(bounds.max.y, rimMesh(0)->bounds().max.y) << rim;
        EXPECT_LT(bounds.max.x, stockWheelWidth / 2 + 0.01f) << rim;
    }
    for (int tyre = 0; tyre < 6; ++tyre) {
        // The tyre's inner edge: the least distance of a vertex from the axle, which runs along x.
        float bead = infinity;
        for (const Vec3 vertex : tyreMesh(tyre)->vertices())
            bead = std::min(bead, length(Vec2(vertex.y, vertex.z)));
        // The scaled rim must overlap the tyre a little, so that no gap opens and the rim doesn't
        // cut far into it. With the inner edge at 0.200 m, the rim must reach 0.202 to 0.210.
        EXPECT_THAT(rimMesh(0)->bounds().max.y * tyreStyles()[tyre].rimScale - bead, IsBetween(0.002f, 0.01f)) << tyre;
        // Tyres of all styles keep the stock radius to within 8 mm, so changing them hardly alters
        // how high the car stands.
        EXPECT_NEAR(tyreMesh(tyre)->bounds().max.y, stockWheelRadius, 0.008f) << tyre;
    }
}

} // namespace
} // namespace content
