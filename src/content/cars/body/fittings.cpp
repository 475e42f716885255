/*
 * Builds the small parts that sit on the body shell and adds them to the panels that carry them.
 * Many shapes are made around the origin and then set on the car at a point, and often a normal,
 * that the skin supplies. The car's front is towards +z and its right side towards +x. addFittings
 * picks the panel and the level of detail for each part, and its choices have to agree with the
 * labels that layout.cpp gives the skin. The plate, the wipers and the cargo are returned to the
 * caller instead.
 */
#include "content/cars/body/fittings.hpp"

#include "content/meshes/shapes.hpp"

namespace content {

using namespace engine;

namespace {

constexpr Coat paint{Surface::Paint};
constexpr Coat chrome = metal(0xE8EAEE);
constexpr Coat blackGloss = gloss(0x0B0C0E);
constexpr Coat blackPlastic = matte(0x18191B);

// Painted fittings have islands in the corners of the UV square, beside the caps.
constexpr Rect mirrorUvs{{0.88f, 0.86f}, {0.99f, 0.98f}};
// One island per door, looked up by the door's number. The lookup uses `at`, which throws for a
// third door, so more doors on a side need more entries here.
constexpr std::array<Rect, 2> handleUvs{{{{0.01f, 0.94f}, {0.08f, 0.98f}}, {{0.01f, 0.88f}, {0.08f, 0.92f}}}};

/// With z pointing into the body, so that what is made to face -z faces out.
Pose poseOn(const BodySkin::Node& spot) {
    return {spot.position, lookRotation(-spot.normal)};
}

/// A squarish dome of the given size, with its base in the plane z = 0 and its top towards -z.
MeshBuilder pod(Vec3 size, int sides) {
    // The lathe makes a round dome of radius 1 about y, and the turn lays its axis along -z. The
    // loop then moves the vertices directly, so smoothing waits until the shape is final.
    MeshBuilder dome = lathe({{1, 0}, {0.98f, 0.35f}, {0.82f, 0.72f}, {0.45f, 0.94f}, {0, 1}}, sides).turn({-90, 0, 0});
    for (MeshBuilder::Vertex& vertex : dome.vertices) {
        const Vec2 flat(vertex.position);
        const Vec2 heading = abs(normalized(flat));
        // Pushes a circle out to the curve where the cubes of x and y add up to 1. On an axis the
        // factor is 1; on the diagonal it is 1 / cbrt(0.354 + 0.354), about 1.12. The tip has no
        // heading, and without the test it would become 0 times infinity.
        const float squaring =
            heading == Vec2(0) ? 0 : 1 / std::cbrt(std::pow(heading.x, 3.f) + std::pow(heading.y, 3.f));
        vertex.position = Vec3(flat * squaring / 2.f, vertex.position.z) * size;
    }
    return dome.smooth(80);
}

MeshBuilder doorMirror(const CarRecord& car, const BodySkin& skin, CarDetail detail) {
    const Vec3 foot = skin.onColumn(skin.lines().windowFoot, car.glazing.sideFront - 0.13f);
    if (detail != CarDetail::Full)
        return blackGloss(roundedBox({0.18f, 0.1f, 0.07f}, 0.03f, 0).move(foot + Vec3(0.08f, 0.06f, 0)));

    MeshBuilder head = paint(pod({0.19f, 0.112f, 0.085f}, 16).fitUvs(mirrorUvs).turn({0, 180, 0}));
    head.add(blackPlastic(pod({0.19f, 0.112f, 0.012f}, 16)));
    // Shaded as if it bulged and leant back, so that the driver sees a horizon in it.
    MeshBuilder pane = polygon(rounded(rectangle({0.162f, 0.088f}), 0.04f, 4)).move({0, 0, -0.0125f});
    // The pane is flat, so its reflection comes from these normals alone. At the top edge (y =
    // 0.044) the upward part is 0.242, at the bottom -0.022, hence the pane mostly looks slightly
    // upwards.
    for (MeshBuilder::Vertex& vertex : pane.vertices)
        vertex.normal = normalize(Vec3(0, 0.11f + 3 * vertex.position.y, -1));
    head.add(metal(0xC4CCD6)(pane));
    // Works in the head's own space, so it has to precede the turn and the move. At the outer end
    // (x = 0.095) the height shrinks to about 0.9 of itself and rises by 7 mm; the inner end does
    // the reverse.
    head.warp([](Vec3 p) { return Vec3(p.x, p.y * (1 - 1.1f * p.x) + 0.07f * p.x, p.z); });
    const Vec3 center = foot + Vec3(0.115f, 0.066f, -0.02f);
    head.turn({0, 14, 0}).move(center);
    return head.add(blackGloss(sweep(circle(1, 8), {{}, {0, 0, 1}})
                                   .scale({0.028f, 0.012f, 0.13f})
                                   .place({foot + Vec3(-0.005f, -0.012f, 0.025f), lookRotation({1, 0.48f, -0.1f})})));
}

/// The z of a door seam at some height.
float seamAt(const Outline& seam, float y) {
    // Needs at least two points, with heights that rise along the seam. The search stops at the
    // last segment, so a height above the seam is still measured against that one.
    std::size_t i = 1;
    while (i + 1 < seam.size() && seam[i].y < y)
        ++i;
    return lerp(seam[i - 1].x, seam[i].x, inverseLerp(seam[i - 1].y, seam[i].y, y));
}

MeshBuilder doorHandle(const CarRecord& car, const BodySkin& skin, std::size_t door) {
    const Outline& rearSeam = car.doorLines[door + 1];
    // The handle's middle is 19 cm ahead of the door's rear seam. As the handle is 20 cm long, 9
    // cm remain between its end and the seam.
    const float z = seamAt(rearSeam, skin.belt(rearSeam.back().x).y - 0.08f) + 0.19f;
    const Vec2 spot(z, skin.belt(z).y - 0.085f);
    MeshBuilder handle = paint(pod({0.2f, 0.028f, 0.026f}, 12).fitUvs(handleUvs.at(door)).move({0, 0, -0.004f}));
    handle.add(blackPlastic(pod({0.2f, 0.034f, 0.012f}, 12).move({0, -0.004f, 0.002f})));
    return handle.place(poseOn(skin.locate(BodyView::Side, spot)));
}

/// The trim on the inside of a door.
MeshBuilder doorCard(const CarRecord& car, const BodySkin& skin, std::size_t door) {
    const float elbow = car.cabin.eye.y - 0.5f;
    // The card starts 10 cm behind the front seam, but at most 68 cm ahead of the driver's eye,
    // however far forward the door reaches.
    const float front = std::min(seamAt(car.doorLines[door], elbow) - 0.1f, car.cabin.eye.z + 0.68f);
    const float rear = seamAt(car.doorLines[door + 1], elbow) + 0.12f;
    const float length = front - rear;
    MeshBuilder card =
        Coat{Surface::Matte, car.cabin.seats}(roundedBox({0.03f, 0.17f, length}, 0.014f, 0).move({0, 0.08f, 0}));
    card.add(
        matte(0x1E1F22)(roundedBox({0.11f, 0.05f, length * 0.72f}, 0.02f, 0).move({-0.01f, -0.01f, -0.1f * length})));
    card.add(chrome(box({0.02f, 0.02f, 0.11f}).move({-0.012f, 0.12f, 0.3f * length})));
    card.add(matte(0x141416)(rod({0, -0.2f, 0.28f * length}, {-0.018f, -0.2f, 0.28f * length}, 0.075f, 10)));
    // Subdividing first gives the long boxes enough vertices to follow the curve of the body.
    // Above the belt the width at the belt is used, so the card does not lean in with the glass.
    // The 78 mm offset goes with `doorThickness` in layout.cpp.
    return card.subdivide(0.3f).move({0, elbow, (front + rear) / 2}).warp([&](Vec3 p) {
        return p + Axis::right * (skin.halfWidth(std::min(p.y, skin.belt(p.z).y), p.z) - 0.078f);
    });
}

MeshBuilder projector(const Fitting& lamp, const BodySkin& skin) {
    MeshBuilder unit = chrome(lathe({{0.5f, -0.6f}, {0.5f, 0.05f}, {0.42f, 0.08f}, {0.36f, 0}}, 12, 60));
    unit.add(Coat{Surface::Light}(lathe({{0.36f, 0}, {0.24f, 0.12f}, {0, 0.17f}}, 12, 80)));
    BodySkin::Node spot = skin.locate(BodyView::Front, lamp.position);
    // Sinks the unit along the true normal before that normal is bent towards the front. Where the
    // skin faces 45 degrees outwards, the lamp ends up at about 30 degrees.
    spot.position -= spot.normal * 0.008f;
    spot.normal = normalize(spot.normal + 0.5f * Axis::forward);
    return unit.turn({-90, 0, 0}).scale({lamp.size.x, lamp.size.y, lamp.size.y}).place(poseOn(spot));
}

/// A figure of (x, y) laid out at depth z.
Path atDepth(const Outline& figure, float z) {
    Path path;
    for (const Vec2 point : figure)
        path.emplace_back(point, z);
    return path;
}

MeshBuilder exhaust(const Fitting& pipe, const BodySkin& skin) {
    const Outline mouth = rounded(rectangle(pipe.size), 0.5f * pipe.size.y);
    const auto ringAt = [&](float margin, float z) { return atDepth(grown(mouth, margin), z); };
    // Here +z leads into the car, so the pipe runs from 12 cm inside to 24 mm outside, with its
    // lip folded inwards. The black disc lies just behind the lip, which hides its edge. The tip
    // is moved but not turned, so it stays level whatever the slope of the bumper.
    MeshBuilder tip = chrome(loft({ringAt(0, 0.12f), ringAt(0, -0.022f), ringAt(-0.007f, -0.024f)}, Ends::Closed, 60));
    tip.add(matte(0x060606)(polygon(grown(mouth, -0.006f)).move({0, 0, -0.023f})));
    return tip.move(skin.locate(BodyView::Rear, pipe.position).position);
}

/// The right half of the maker's mark: a winged kite.
MeshBuilder badge(const BodySkin& skin, BodyView view, float height) {
    MeshBuilder mark = extrusion({{0, 0.022f}, {0, -0.034f}, {0.02f, 0.006f}}, 0.012f);
    mark.add(extrusion({{0.024f, 0.012f}, {0.02f, -0.002f}, {0.07f, 0.004f}, {0.085f, 0.018f}}, 0.012f));
    return chrome(mark.place(poseOn(skin.locate(view, {0, height}))));
}

// The car must have a rear screen, which addFittings checks. The first and last ribs have no width
// or height, so the fin comes to a point at both ends, and its foot is sunk 2 mm to leave no gap
// on the roof.
MeshBuilder roofAerial(const CarRecord& car, const BodySkin& skin) {
    const auto ribAt = [&](float ahead, float width, float height) {
        const Vec3 foot = skin.top(0, car.glazing.rearScreen->x + 0.05f + ahead) - Axis::up * 0.002f;
        return Path{foot + Vec3(0, height, 0), foot + Vec3(0.3f * width, 0.7f * height, 0), foot + Vec3(width, 0, 0)};
    };
    return blackGloss(
        loft({ribAt(0, 0, 0), ribAt(0.012f, 0.02f, 0.048f), ribAt(0.08f, 0.022f, 0.036f), ribAt(0.17f, 0, 0)},
             Ends::Open, 70));
}

/// What holds a headlamp when the panels round it are gone.
MeshBuilder lampHousing(const Feature& lamp, const BodySkin& skin) {
    std::vector<Path> rings(3);
    Vec3 middle;
    for (const Vec2 point : lamp.outline) {
        const BodySkin::Node spot = skin.locate(lamp.view, point);
        // The rim lies 18 mm deeper than the lamp's own face, so that the two do not touch.
        rings[0].push_back(spot.position - spot.normal * (lamp.depth + 0.018f));
        middle += rings[0].back() / static_cast<float>(lamp.outline.size());
    }
    const Vec3 back = middle + Vec3(-0.17f, -0.04f, -0.12f);
    for (const Vec3 point : rings[0]) {
        rings[1].push_back(lerp(point, back, 0.55f) + Vec3(-0.04f, -0.01f, -0.04f));
        // The last ring repeats one point, which closes the funnel and still gives `loft` as many
        // points as in the other rings.
        rings[2].push_back(back + Vec3(-0.05f, 0, -0.05f));
    }
    MeshBuilder housing = loft(rings, Ends::Closed);
    return blackPlastic(housing.add(MeshBuilder(housing).flip()));
}

MeshBuilder rearWing(const RearWing& wing, const BodySkin& skin) {
    const Outline aerofoil{{0.5f, 0}, {0.4f, 0.04f}, {0, 0.06f}, {-0.5f, 0.16f}, {-0.1f, -0.02f}, {0.35f, -0.05f}};
    MeshBuilder mesh =
        extrusion(aerofoil, 1, 60).scale({wing.chord, wing.chord, wing.halfSpan}).move({0, 0, -wing.halfSpan / 2});
    mesh.add(
        extrusion(rounded(rectangle(Vec2(1.15f, 0.4f) * wing.chord), 0.03f, 1), 0.008f).move({0, 0, -wing.halfSpan}));
    const float strutX = 0.6f * wing.halfSpan;
    // The strut reaches 2 cm below the skin, measured under the middle of its foot. With the wing
    // at 1.2 m and the body there at 0.95 m, the drop is 0.27 m. The turn at the end makes -z the
    // car's right and +x its front.
    const float drop = wing.height - skin.top(strutX, wing.z + 0.1f).y + 0.02f;
    mesh.add(extrusion({{-0.04f, 0}, {0.04f, -drop}, {0.16f, -drop}, {0.05f, 0}}, 0.014f).move({0, 0, -strutX}));
    return blackGloss(mesh.turn({0, -90, 0}).move({0, wing.height, wing.z}));
}

/// A box without a floor, whose sides are cut into cells at `cuts` (on each axis, from one side to the other), each
/// coloured as `paint` says for its middle. Cells keep vertices of their own, so their colours do not run.
MeshBuilder cellBox(const std::array<std::vector<float>, 3>& cuts, FunctionRef<Color(Vec3 middle)> paint) {
    MeshBuilder mesh;
    for (int axis = 0; axis < 3; ++axis)
        for (const float side : {-1.f, 1.f}) {
            if (axis == 1 && side < 0)
                continue;
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vec3 outwards;
            outwards[axis] = side;
            const auto corner = [&](std::size_t i, std::size_t j) {
                Vec3 point;
                point[axis] = side > 0 ? cuts[axis].back() : cuts[axis].front();
                point[u] = cuts[u][i];
                point[v] = cuts[v][j];
                return point;
            };
            for (std::size_t i = 0; i + 1 < cuts[u].size(); ++i)
                for (std::size_t j = 0; j + 1 < cuts[v].size(); ++j) {
                    const Vec3 a = corner(i, j), b = corner(i, j + 1), c = corner(i + 1, j + 1), d = corner(i + 1, j);
                    MeshBuilder cell;
                    // With rising cuts, the order a, b, c, d faces the negative side of the axis,
                    // so the three positive sides take the reversed order.
                    if (dot(cross(b - a, c - a), outwards) > 0)
                        cell.addFacet({a, b, c, d});
                    else
                        cell.addFacet({a, d, c, b});
                    mesh.add(cell.tint(paint((a + c) / 2.f)));
                }
        }
    return mesh.projectUvs();
}

} // namespace

void addFittings(Panels& panels, const CarRecord& car, const BodySkin& skin, CarDetail detail) {
    // Doors are panels of their own at full detail only; below that layout.cpp leaves their area
    // to the body, and the mirror has to follow.
    panels[detail == CarDetail::Full ? Panel::FrontDoor : Panel::Body].add(doorMirror(car, skin, detail));
    if (car.wing)
        panels[Panel::Body].add(rearWing(*car.wing, skin));
    if (detail != CarDetail::Full)
        return;

    for (const Feature& feature : car.features)
        if (feature.finish == Finish::Headlamp)
            panels[Panel::Body].add(lampHousing(feature, skin));
    // Two neighbouring seams bound a door, so three seams make two doors. Comparing `door + 1`
    // also copes with an empty list, where subtracting from the unsigned size would wrap round.
    for (std::size_t door = 0; door + 1 < car.doorLines.size(); ++door)
        panels[door == 0 ? Panel::FrontDoor : Panel::RearDoor]
            .add(doorHandle(car, skin, door))
            .add(doorCard(car, skin, door));
    for (const Fitting& lamp : car.projectors)
        panels[Panel::Body].add(projector(lamp, skin));
    for (const Fitting& pipe : car.exhausts)
        panels[Panel::BackBumper].add(exhaust(pipe, skin));

    const BodyEnd& nose = car.shape.nose;
    const BodyEnd& tail = car.shape.tail;
    panels[nose.badgeHeight < nose.bumperTop ? Panel::FrontBumper : Panel::Hood].add(
        badge(skin, BodyView::Front, nose.badgeHeight));
    panels[tail.badgeHeight < tail.bumperTop ? Panel::BackBumper : Panel::Body].add(
        badge(skin, BodyView::Rear, tail.badgeHeight));
    if (car.glazing.rearScreen && !car.bed)
        panels[Panel::Body].add(roofAerial(car, skin));
}

MeshBuilder plateShape() {
    const Outline outline = rounded(rectangle({0.5f, 0.11f}), 0.012f, 1);
    // A bevelled frame from the plate's edge back into the bumper. Nothing of it lies behind the plate's face, where
    // the two would take turns in front as the bumper that carries them settles.
    return Coat{Surface::Plate}(polygon(outline).fitUvs())
        .add(blackPlastic(loft({atDepth(grown(outline, 0.008f), 0.01f), atDepth(outline, 0.001f)}, Ends::Closed)));
}

MeshBuilder loadCrate() {
    constexpr float half = loadCrateSize / 2, batten = 0.11f; // m
    const std::vector<float> cuts{-half, batten - half, 0, half - batten, half};
    return Coat{Surface::Matte}(cellBox({cuts, cuts, cuts}, [&](Vec3 middle) {
        // A cell's middle is at the limit on its own face's axis, which counts as one. On the top,
        // (0.17, 0.45, 0.17) gives 1 and is board; (0.395, 0.45, 0.17) gives 2 and is batten.
        const int outer = std::ranges::count_if(std::array{middle.x, middle.y, middle.z},
                                                [&](float at) { return std::abs(at) > half - batten; });
        return Color::hex(outer > 1 ? 0xC99D66 : 0xA9794A);
    }));
}

MeshBuilder toolbox(Vec3 size) {
    constexpr float lidDepth = 0.08f; // m
    const Vec3 half = size / 2.f;
    // The middle of a side cell under the lid is at y = -0.04 for any height, so the sign of y
    // separates lid from body. This needs a box taller than `lidDepth`.
    return Coat{Surface::Gloss}(
        cellBox({std::vector{-half.x, 0.f, half.x}, {-half.y, half.y - lidDepth, half.y}, {-half.z, 0.f, half.z}},
                [&](Vec3 middle) { return Color::hex(middle.y > 0 ? 0x7A1713 : 0xA3211B); }));
}

Pose platePose(const CarRecord& car, const BodySkin& skin) {
    float standOff = 0.006f;
    // A negative depth stands out from the skin. A feature raised by 10 mm behind the plate makes
    // the stand-off 16 mm, while a recessed one leaves it at 6 mm.
    for (const Feature& feature : car.features)
        if (feature.view == BodyView::Rear && contains(feature.outline, {0.1f, car.plateHeight}))
            standOff = std::max(standOff, 0.006f - feature.depth);
    const Vec3 above = skin.locate(BodyView::Rear, {0, car.plateHeight + 0.05f}).position;
    const Vec3 below = skin.locate(BodyView::Rear, {0, car.plateHeight - 0.05f}).position;
    const Vec3 middle = skin.locate(BodyView::Rear, {0, car.plateHeight}).position;
    // The tail faces -z, so the smaller z is further out. If the skin is hollow here, say -2.10 in
    // the middle and -2.12 above and below, the plate bridges the hollow at -2.126 instead of
    // sinking into it.
    const float z = std::min(middle.z, (above.z + below.z) / 2) - standOff;
    return {{0, car.plateHeight, z}, rotationBetween(Axis::up, above - below)};
}

MeshBuilder wipers(const CarRecord& car, const BodySkin& skin) {
    const auto onScreen = [&](float x, float up) {
        // The foot of the screen curves back towards the sides with the square of x: halfway to
        // the edge it has moved by a quarter of `screenBow`. A larger `up` means further back, and
        // so higher on the glass.
        const float edge = skin.at(skin.cowlStation(), skin.lines().roofEdge).x;
        return skin.top(x, car.shape.cowl().x - car.shape.nose.screenBow * square(x / edge) - up) + Axis::up * 0.012f;
    };
    MeshBuilder mesh;
    for (const float pivot : {-0.56f, 0.02f})
        mesh.add(tube({onScreen(pivot, -0.02f), onScreen(pivot + 0.1f, 0.02f), onScreen(pivot + 0.3f, 0.035f),
                       onScreen(pivot + 0.55f, 0.045f)},
                      0.007f, 4));
    return blackPlastic(mesh);
}

} // namespace content
