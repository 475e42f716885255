/*
 * Gathers lines, balls and faces in the lists of one renderer, which turns them into a mesh for
 * each view it is asked about. The calls of DebugDraw only append to these lists, and DebugShapes
 * drops what has run out whenever input is polled. The renderer is itself the switch: enabling
 * creates it on an object that outlives scenes, and disabling destroys it together with its lists.
 */
#include "engine/render/effects/debug_draw.hpp"

#include "engine/core/object.hpp"
#include "engine/core/system.hpp"
#include "engine/core/time.hpp"
#include "engine/render/effects/effect_mesh.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
namespace {

constexpr float linePixels = 1.5f;
constexpr int circleSteps = 24;

// The two vectors must be perpendicular and equally long to give a circle. Step 6 of 24 lands on
// `second`, and step 24 is back at step 0, which closes the rim.
Vec3 onCircle(int step, Vec3 first, Vec3 second) {
    const float angle = 2 * pi * step / circleSteps;
    return first * std::cos(angle) + second * std::sin(angle);
}

// Wraps round, so that axis + 1 and axis + 2 name the other two axes: for axis 2 they are x and y.
Vec3 unitAxis(int index) {
    return Mat3(1)[index % 3];
}

class DebugRenderer final : public Renderer {
public:
    struct Line {
        Vec3 from;
        Vec3 to;
        Color color;
        double until = 0;
    };
    struct Ball {
        Vec3 center;
        float radius = 0;
        Color color;
    };

    std::vector<Line> lines;
    std::vector<Ball> balls;
    std::vector<std::pair<Quad, Color>> faces;

    DebugRenderer() {
        castsShadows = false;
        setMaterial(Material::create("unlit_alpha"));
        material()->state.depthTest = false;
        material()->state.order = 1000;
    }

    Bounds bounds() const override { return Bounds::fromCenter({}, Vec3(1e6f)); }

    // With the depth test off, later triangles cover earlier ones, so lines come last to stay
    // visible on faces and balls.
    Geometry geometry(const View& view) override {
        mesh_.clear();
        for (const auto& [corners, color] : faces)
            mesh_.addQuad(corners, color);
        for (const Ball& ball : balls)
            addBall(ball, view);
        for (const Line& line : lines)
            addLine(line, view);
        return {mesh_.finish()};
    }

private:
    /// A disc with a lighter middle passes for a ball from any side.
    void addBall(const Ball& ball, const View& view) {
        // The wedges are quads whose first two corners both lie in the centre: one triangle has no
        // area, the other is the wedge. `facing` is a unit vector, so the cross product is as long
        // as `first` and the disc is round.
        const Vec3 facing = towardsEye(view, ball.center);
        const Vec3 first = perpendicularTo(facing) * ball.radius;
        const auto rim = [&](int step) { return ball.center + onCircle(step, first, cross(facing, first)); };
        const Color shade = (ball.color * 0.6f).withAlpha(ball.color.a);
        for (int step = 0; step < circleSteps; ++step)
            mesh_.addQuad({ball.center, ball.center, rim(step), rim(step + 1)}, ball.color, shade, wholeTexture);
    }

    void addLine(const Line& line, const View& view) {
        // Half the line's width in the world, found for each end by itself so that the line looks
        // equally wide near and far. Where the view spans 10 m over 1000 pixels, a pixel is 0.01 m
        // and the result 0.0075 m long.
        const auto edgeAt = [&](Vec3 end) {
            return normalized(cross(line.to - line.from, towardsEye(view, end))) *
                   (viewHeightAt(view, end) / view.pixelSize.y * linePixels / 2);
        };
        const Vec3 start = edgeAt(line.from);
        const Vec3 end = edgeAt(line.to);
        mesh_.addQuad({line.from - start, line.from + start, line.to + end, line.to - end}, line.color);
    }

    EffectMesh mesh_;
};

class DebugShapes final : public System {
public:
    Ref<DebugRenderer> renderer; ///< Exists while drawing is switched on.

private:
    void pollInput() override {
        if (!renderer)
            return;
        // A line drawn with 0 seconds ends at the very time it was drawn, so `<=` removes it at
        // the next poll even if game time stands still.
        std::erase_if(renderer->lines, [](const DebugRenderer::Line& line) { return line.until <= Time::now(); });
        renderer->balls.clear();
        renderer->faces.clear();
    }
};

// Null while drawing is switched off, so callers ask isEnabled first.
DebugRenderer* renderer() {
    return engineSystem<DebugShapes>().renderer.get();
}

/// The six sides.
void forEachFace(const Bounds& box, FunctionRef<void(const Quad&)> visit) {
    // The extents are half the box's sides. Axis 0 with side 1 gives the face at +x, whose quad
    // has y as its right and z as its up.
    const Vec3 extents = box.extents();
    for (int axis = 0; axis < 3; ++axis)
        for (const float side : {-1.f, 1.f})
            visit(quadAround(box.center() + unitAxis(axis) * extents * side, unitAxis(axis + 1) * extents,
                             unitAxis(axis + 2) * extents));
}

} // namespace

bool DebugDraw::isEnabled() {
    return renderer() != nullptr;
}

void DebugDraw::setEnabled(bool enabled) {
    if (enabled == isEnabled())
        return;
    // The Ref is not reset here: isEnabled relies on it reading null once the object is gone.
    if (!enabled)
        return renderer()->object().destroyNow();
    Object& holder = Object::create("Debug drawing");
    holder.keepAcrossScenes();
    engineSystem<DebugShapes>().renderer = holder.add<DebugRenderer>();
}

void DebugDraw::line(Vec3 from, Vec3 to, Color color, float seconds) {
    if (isEnabled())
        renderer()->lines.push_back({from, to, color, Time::now() + seconds});
}

void DebugDraw::sphere(Vec3 center, float radius, Color color) {
    if (isEnabled())
        renderer()->balls.push_back({center, radius, color});
}

void DebugDraw::wireSphere(Vec3 center, float radius, Color color) {
    if (!isEnabled())
        return;
    // Three circles, in the planes xy, yz and zx, of 24 lines each.
    for (int axis = 0; axis < 3; ++axis) {
        const auto rim = [&](int step) { return center + onCircle(step, unitAxis(axis), unitAxis(axis + 1)) * radius; };
        for (int step = 0; step < circleSteps; ++step)
            line(rim(step), rim(step + 1), color);
    }
}

void DebugDraw::box(const Bounds& box, Color color) {
    if (isEnabled())
        forEachFace(box, [&](const Quad& face) { renderer()->faces.emplace_back(face, color); });
}

void DebugDraw::wireBox(const Bounds& box, Color color) {
    if (!isEnabled())
        return;
    // Each edge runs along the second axis of exactly one face.
    forEachFace(box, [&](const Quad& face) {
        // Corners 0 and 1 bound the left side and 2 and 3 the right, so six faces give the 12
        // edges without repeats.
        line(face[0], face[1], color);
        line(face[2], face[3], color);
    });
}

} // namespace engine
