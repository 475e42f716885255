/*
 * Builds the parts of a wheel as meshes from two tables of styles. Private makers assemble lathed,
 * lofted and boxed shapes round the y axis; the public functions look up a style where there is
 * one, pass the result through stoodUp and keep it with madeOnce. A style's place in its table is
 * both its number and the key of its mesh. Rims are modelled at one radius, and the carcass is
 * shaped for a rim scaled by the tyre's rimScale, which whoever shows the rim has to apply.
 */
#include "content/cars/wheels.hpp"

#include "content/cars/made_once.hpp"
#include "content/meshes/shapes.hpp"

namespace content {

using namespace engine;

namespace {

// Wheels are made lying down, outer side up, and stood up at the end. In metres.
constexpr float rimRadius = 0.252f;
constexpr float halfWidth = stockWheelWidth / 2;
// The rim's face lies 6 mm inside the tyre's nominal side; spokes, hub and cap all measure their
// height from here.
constexpr float rimFace = halfWidth - 0.006f;
constexpr float discRadius = 0.182f;
constexpr float discFace = 0.035f;
constexpr int roundSides = 36;

// Other code finds a rim by its index, so an entry put in the middle renumbers those after it. A
// positive dish sinks the hub below the spokes' tips and a negative one raises it; lip sinks
// spokes and hub together below the rim's edge.
constexpr auto rims = std::to_array<RimStyle>({
    {.spokes = 5, .rootWidth = 0.04f, .tipWidth = 0.027f, .forkAt = 0.05f, .forkAngle = 22, .twoTone = true},
    {.spokes = 5, .rootWidth = 0.062f, .tipWidth = 0.048f},
    {.spokes = 10, .rootWidth = 0.026f, .tipWidth = 0.018f},
    {.spokes = 7, .rootWidth = 0.022f, .tipWidth = 0.013f, .forkAt = 0.4f, .forkAngle = 25},
    {.spokes = 6, .rootWidth = 0.042f, .tipWidth = 0.036f, .dish = 0.045f},
    {.spokes = 15, .rootWidth = 0.018f, .tipWidth = 0.02f, .twist = 16, .twoTone = true},
    {.spokes = 12, .rootWidth = 0.03f, .tipWidth = 0.07f, .dish = -0.025f, .lip = 0.04f, .hubRadius = 0.17f},
    {.spokes = 5, .rootWidth = 0.07f, .tipWidth = 0.04f, .dish = -0.02f, .lip = 0.05f, .twoTone = true},
    {.spokes = 10, .rootWidth = 0.01f, .tipWidth = 0.009f, .forkAngle = 54, .dish = 0, .lip = 0.035f},
    {.spokes = 3, .rootWidth = 0.085f, .tipWidth = 0.13f, .twist = 10, .dish = 0.01f},
    {.spokes = 8, .rootWidth = 0.034f, .tipWidth = 0.052f, .dish = 0, .lip = 0.05f, .hubRadius = 0.1f},
    {.spokes = 5, .rootWidth = 0.03f, .tipWidth = 0.017f, .forkAt = 0.45f, .forkAngle = 32, .dish = 0.045f},
    {.spokes = 20, .rootWidth = 0.014f, .tipWidth = 0.012f, .dish = 0.015f},
    {.spokes = 5, .rootWidth = 0.08f, .tipWidth = 0.2f, .twist = 22, .dish = 0, .hubRadius = 0.12f, .twoTone = true},
    {.spokes = 4, .rootWidth = 0.032f, .tipWidth = 0.026f, .forkAngle = 20, .dish = 0.01f, .lip = 0.025f},
    {.spokes = 9, .rootWidth = 0.034f, .tipWidth = 0.016f, .twist = -24},
    {.spokes = 6, .rootWidth = 0.02f, .tipWidth = 0.015f, .forkAngle = 13, .twoTone = true},
    {.spokes = 7, .rootWidth = 0.036f, .tipWidth = 0.044f, .twoTone = true},
    {.spokes = 18, .rootWidth = 0.04f, .tipWidth = 0.05f, .dish = -0.004f, .hubRadius = 0.205f},
    {.spokes = 6, .rootWidth = 0.065f, .tipWidth = 0.08f, .dish = 0, .lip = 0.03f, .hubRadius = 0.095f},
    {.spokes = 5, .rootWidth = 0.024f, .tipWidth = 0.02f, .forkAngle = 64, .dish = 0.04f, .twoTone = true},
    {.spokes = 12, .rootWidth = 0.02f, .tipWidth = 0.024f, .dish = -0.015f, .lip = 0.055f},
    {.spokes = 5, .rootWidth = 0.034f, .tipWidth = 0.022f, .forkAt = 0.2f, .forkAngle = 26, .twist = 20},
});

// Numbered by index like the rims. A tyre with a lugHeight above 0 also needs blocks above 0,
// because lugs divides by it.
constexpr auto tyres = std::to_array<TyreStyle>({
    {.name = "Road"},
    {.name = "Sport", .rimScale = 1.08f, .shoulder = 0.022f, .grooves = 3, .blocks = 36},
    {.name = "Slick", .rimScale = 0.97f, .shoulder = 0.034f, .grooves = 0, .blocks = 0},
    {.name = "Classic", .rimScale = 0.8f, .shoulder = 0.048f, .grooves = 5, .blocks = 80, .whiteWall = true},
    {.name = "All-terrain", .rimScale = 0.8f, .shoulder = 0.036f, .grooves = 2, .blocks = 26, .lugHeight = 0.009f},
    {.name = "Mud", .rimScale = 0.68f, .shoulder = 0.042f, .grooves = 1, .blocks = 16, .lugHeight = 0.022f},
});

Color grey(float level) {
    return {level, level, level};
}

// Turning by -90 degrees about z takes +y to +x, so the outer side faces +x and the axle lies
// along x.
std::shared_ptr<Mesh> stoodUp(MeshBuilder lying) {
    return lying.turn({0, 0, -90}).build();
}

/// u runs once round. v is 0 to 0.25 up the inner sidewall, on to 0.75 across the tread, and to 1 down the outer one.
MeshBuilder carcass(const TyreStyle& style) {
    // The carcass is lowered by the height of the lugs, so that they reach about the stock radius
    // and the wheel's size stays the same.
    const float top = stockWheelRadius - style.lugHeight;
    // The bead reaches 6 mm inside the scaled rim, so that no gap opens between them.
    const float bead = rimRadius * style.rimScale - 0.006f;
    const float shoulder = style.shoulder;
    const Outline side{{bead, halfWidth - 0.012f},
                       {lerp(bead, top - shoulder, 0.5f), halfWidth + 0.002f},
                       {top - shoulder, halfWidth - 0.003f},
                       {top - 0.3f * shoulder, halfWidth - 0.003f - 0.3f * shoulder},
                       {top, halfWidth - 0.003f - shoulder}};
    // The inner side is the outer one mirrored in y. Adding the outer points in reverse makes one
    // unbroken line from inner bead over the tread to outer bead.
    Outline profile;
    for (const Vec2 point : side)
        profile.emplace_back(point.x, -point.y);
    profile.insert(profile.end(), side.rbegin(), side.rend());

    MeshBuilder mesh = lathe(profile, roundSides, 80).fitUvs();
    for (MeshBuilder::Vertex& vertex : mesh.vertices) {
        const float radius = length(Vec2(vertex.position.x, vertex.position.z));
        // The small margin counts the ring right at the shoulder as sidewall. Outside it, v runs
        // from 0.75 at the shoulder to 1 at the bead, and inside from 0.25 to 0; the tread stays
        // within 0.23 of the middle.
        const float fromMiddle = radius > top - shoulder + 1e-3f
                                     ? 0.23f * std::abs(vertex.position.y) / halfWidth
                                     : lerp(0.25f, 0.5f, inverseLerp(top - shoulder, bead, radius));
        vertex.uv.y = 0.5f + std::copysign(fromMiddle, vertex.position.y);
    }
    return mesh;
}

// Two rows of slanted blocks, each filling 62 % of its pitch. The rows are turned a quarter pitch
// in opposite ways, so they interlock: with 16 blocks the pitch is 22.5 degrees, each row moves
// 5.625 and they end up 11.25 apart. The slant comes before the move, so a block tilts about its
// own centre.
MeshBuilder lugs(const TyreStyle& style) {
    const float pitch = 2 * pi * stockWheelRadius / style.blocks;
    MeshBuilder row;
    for (const float side : {-1.f, 1.f})
        row.add(box({0.05f, halfWidth * 0.88f, pitch * 0.62f})
                    .turn({18, 0, 0})
                    .move({stockWheelRadius - 0.026f, side * halfWidth * 0.52f, 0})
                    .turn({0, side * 90 / style.blocks, 0}));
    // All lugs share a tiny spot in the inner sidewall's part of the texture, so the tread's
    // pattern is not drawn over them.
    return row.repeatAround(Axis::up, style.blocks).fitUvs({{0, 0.01f}, {0.01f, 0.02f}});
}

/// One arm of a spoke, ending `spread` degrees off the line of its root.
MeshBuilder spokeArm(const RimStyle& style, float spread) {
    constexpr float depth = 0.034f;
    const bool bent = style.twist != 0 || style.forkAt > 0.1f;
    // The loft is straight between sections, so a twisted or late-forking arm gets one more, with
    // a section near where the fork begins.
    const std::vector<float> stops =
        bent ? std::vector{0.f, std::max(style.forkAt, 0.35f), 0.7f, 1.f} : std::vector{0.f, 0.45f, 1.f};
    std::vector<Path> sections;
    for (const float t : stops) {
        // Both ends run on into the hub and the rim, which hides the joints.
        const float radius = lerp(style.hubRadius - 0.016f, rimRadius - 0.012f, t);
        // The arm stays on its line up to forkAt and then drifts aside evenly. A spread of 11
        // degrees ends 0.252 × sin 11° = 0.048 m off.
        const float sideways = rimRadius * std::sin(spread * degToRad) * inverseLerp(style.forkAt, 1, t);
        // Taking sideways out of x by Pythagoras keeps the point at the wanted radius: at 0.24
        // with 0.048 sideways, x is 0.235. Without it, forked arms would reach too far. The dish
        // fades with the square of the distance left to the tip, so the arm comes in flat at the
        // rim.
        const Vec3 middle(std::sqrt(square(radius) - square(sideways)),
                          rimFace - 0.003f - style.lip - style.dish * square(1 - t), sideways);
        const float half = lerp(style.rootWidth, style.tipWidth, t) / 2;
        // The face is 3 mm narrower on each side than the spoke's width, which bevels the flanks,
        // but keeps at least 2 mm: a 9 mm tip would otherwise have only 1.5 mm.
        const float face = std::max(half - 0.003f, 0.002f);
        sections.emplace_back();
        for (const Vec3 offset :
             {Vec3(0, -depth, half + 0.002f), Vec3(0, 0, face), Vec3(0, 0, -face), Vec3(0, -depth, -half - 0.002f)})
            sections.back().push_back(fromEuler(0, style.twist * t, 0) * (middle + offset));
    }
    MeshBuilder arm = loft(sections, Ends::Open, 35);
    for (MeshBuilder::Vertex& vertex : arm.vertices) {
        // Lying down, the outer face looks up y, so a low normal.y picks out the flanks, which are
        // darkened.
        if (vertex.normal.y < 0.6f)
            vertex.color = grey(style.twoTone ? 0.2f : 0.72f);
        // The corners of a wide tip would stand out through the tyre.
        const Vec2 flat = clampLength(Vec2(vertex.position.x, vertex.position.z), rimRadius - 0.005f);
        vertex.position = {flat.x, vertex.position.y, flat.y};
    }
    return arm;
}

MeshBuilder hub(const RimStyle& style) {
    // The same height that the spokes have at their root, less 3 mm there, so the hub's face
    // stands just proud of them.
    const float face = rimFace - style.lip - style.dish;
    MeshBuilder mesh = lathe(
        {{style.hubRadius + 0.004f, face - 0.03f}, {style.hubRadius - 0.004f, face + 0.002f}, {0.03f, face - 0.003f}},
        style.hubRadius > 0.1f ? roundSides : 15);
    mesh.add(lathe({{0.03f, face - 0.004f}, {0.027f, face + 0.004f}, {0, face + 0.005f}}, 12).tint(grey(0.16f)));
    // Five six-sided nuts, 0.048 m from the axis. They reach out to 0.057, which the hub's flat
    // face must cover.
    return mesh.add(lathe({{0.009f, face - 0.003f}, {0, face + 0.003f}}, 6)
                        .tint(grey(0.12f))
                        .move({0.048f, 0, 0})
                        .repeatAround(Axis::up, 5));
}

/// A domed cover over the hub and its nuts.
MeshBuilder hubCap(const RimStyle& style) {
    const float face = rimFace - style.lip - style.dish;
    // The cap never grows past 0.071 m, even on a hub of 0.17, yet still covers the nuts.
    const float radius = std::min(style.hubRadius, 0.075f) - 0.004f;
    return lathe({{radius, face - 0.002f},
                  {radius - 0.003f, face + 0.009f},
                  {radius * 0.6f, face + 0.018f},
                  {0, face + 0.021f}},
                 roundSides, 50)
        .projectUvs()
        .fitUvs();
}

MeshBuilder rim(const RimStyle& style) {
    // The outer edge and the barrel share this point, so the two lathed pieces meet without a gap.
    // The spokes end 5 mm above it.
    const Vec2 seat(rimRadius - 0.018f, rimFace - style.lip - 0.008f);
    MeshBuilder mesh = lathe({{rimRadius, rimFace - 0.008f},
                              {rimRadius - 0.003f, rimFace + 0.003f},
                              {rimRadius - 0.011f, rimFace + 0.002f},
                              seat},
                             roundSides, 70);
    mesh.add(
        lathe({seat, {rimRadius - 0.03f, 0}, {rimRadius - 0.004f, -halfWidth + 0.01f}}, roundSides).tint(grey(0.24f)));
    mesh.add(hub(style));
    MeshBuilder spoke = spokeArm(style, style.forkAngle / 2);
    // Up to the fork both arms lie in the same place; sinking the second by 0.6 mm keeps their
    // faces from flickering through each other.
    if (style.forkAngle > 0)
        spoke.add(spokeArm(style, -style.forkAngle / 2).move({0, -0.0006f, 0}));
    // The texture is laid over the finished rim at once, so the hub falls in its middle, as
    // rimShading expects.
    return mesh.add(spoke.repeatAround(Axis::up, style.spokes)).projectUvs().fitUvs();
}

MeshBuilder brakeDisc() {
    // The profile runs from the middle of the back out round the edge and in again at the front,
    // which closes the disc behind; the raised centre continues from the same ring.
    MeshBuilder mesh = lathe(
        {{0, discFace - 0.026f}, {discRadius, discFace - 0.026f}, {discRadius, discFace}, {0.095f, discFace}}, 24);
    mesh.add(lathe({{0.095f, discFace}, {0.085f, discFace + 0.022f}, {0, discFace + 0.022f}}, 24).tint(grey(0.3f)));
    return mesh.projectUvs().fitUvs();
}

// Bends a straight block round the axle: its length becomes the arc, 0.18 / 0.164 = 1.1 rad or
// about 63 degrees, centred on -z. It must be subdivided first, since the warp moves only
// vertices. It spans radii 0.133 to 0.195 and so grips the disc's edge at 0.182.
MeshBuilder caliper() {
    constexpr float middleRadius = discRadius - 0.018f;
    return roundedBox({0.062f, 0.06f, 0.18f}, 0.014f, 0).subdivide(0.07f).warp([](Vec3 point) {
        const float angle = point.z / middleRadius;
        const float radius = middleRadius + point.x;
        return Vec3(radius * std::sin(angle), point.y + discFace - 0.008f, -radius * std::cos(angle));
    });
}

// Tyre and rim in one mesh, closed at the back. The six dark triangles that pass for gaps lie 1 mm
// above the disc's highest point, so they do not fight with it.
MeshBuilder trafficWheel() {
    constexpr int sides = 18;
    constexpr float radius = stockWheelRadius, bead = 0.225f;
    MeshBuilder mesh = lathe({{0, -halfWidth},
                              {radius, -halfWidth},
                              {radius, halfWidth - 0.03f},
                              {radius - 0.04f, halfWidth},
                              {bead, halfWidth}},
                             sides, 60)
                           .tint(grey(0.13f));
    mesh.add(lathe({{bead, halfWidth}, {0, halfWidth + 0.005f}}, sides).tint(grey(0.75f)));
    const float top = halfWidth + 0.006f;
    return mesh.add(MeshBuilder()
                        .addFacet({{0.07f, top, 0}, {0.185f, top, 0.06f}, {0.185f, top, -0.06f}})
                        .tint(grey(0.1f))
                        .repeatAround(Axis::up, 6));
}

/// A wheel too far away for its tread and spokes to show: a dark drum with a pale disc on its outer face.
MeshBuilder distantWheel() {
    // Eight sides and no bevel on the tyre's edge keep the triangles few, with the radii of
    // trafficWheel so that one can stand in for the other.
    constexpr int sides = 8;
    constexpr float radius = stockWheelRadius, bead = 0.225f;
    MeshBuilder mesh =
        lathe({{0, -halfWidth}, {radius, -halfWidth}, {radius, halfWidth}, {bead, halfWidth}}, sides).tint(grey(0.13f));
    // As bright as a rim and the dark gaps between its spokes, blurred together.
    return mesh.add(lathe({{bead, halfWidth}, {0, halfWidth + 0.005f}}, sides).tint(grey(0.5f)));
}

} // namespace

std::span<const RimStyle> rimStyles() {
    return rims;
}

std::span<const TyreStyle> tyreStyles() {
    return tyres;
}

std::shared_ptr<Mesh> tyreMesh(int style) {
    // at() throws for a number outside the table. Lugs are asked for only when they have a height,
    // which keeps tyres without blocks away from the division in lugs.
    return madeOnce(style, [&] {
        const TyreStyle& tyre = tyres.at(style);
        return stoodUp(tyre.lugHeight > 0 ? carcass(tyre).add(lugs(tyre)) : carcass(tyre));
    });
}

std::shared_ptr<Mesh> rimMesh(int style) {
    return madeOnce(style, [&] { return stoodUp(rim(rims.at(style))); });
}

// Keyed by the rim's number, because the cap's height and radius follow that rim's lip, dish and
// hub.
std::shared_ptr<Mesh> hubCapMesh(int rimStyle) {
    return madeOnce(rimStyle, [&] { return stoodUp(hubCap(rims.at(rimStyle))); });
}

// No style goes in, so one mesh serves all wheels; the same holds for the caliper and the two
// simple wheels below.
std::shared_ptr<Mesh> brakeDiscMesh() {
    return madeOnce([] { return stoodUp(brakeDisc()); });
}

std::shared_ptr<Mesh> caliperMesh() {
    return madeOnce([] { return stoodUp(caliper()); });
}

std::shared_ptr<Mesh> trafficWheelMesh() {
    return madeOnce([] { return stoodUp(trafficWheel()); });
}

std::shared_ptr<Mesh> distantWheelMesh() {
    return madeOnce([] { return stoodUp(distantWheel()); });
}

} // namespace content
