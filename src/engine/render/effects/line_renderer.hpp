#pragma once

#include "engine/math/curve.hpp"
#include "engine/render/effects/effect_mesh.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

/// A ribbon through points that turns its face to the camera. The texture's u, the gradient and the width curve run
/// over 0..1 of its length, and are read at each point.
class LineRenderer final : public Renderer {
public:
    std::vector<Vec3> points;
    bool worldSpace = true; ///< Otherwise the points are in the object's space.
    float width = 0.1f;     ///< Metres.
    Curve widthCurve;       ///< A factor; 1 if empty.
    Gradient gradient = Gradient::between(Color::white, Color::white);

    LineRenderer() { castsShadows = false; }

    Bounds bounds() const override;
    Geometry geometry(const View& view) override;

private:
    void onCreate() override;
    Mat4 pointsToWorld() const;
    float widthAt(float along) const;

    std::vector<Vec3> path_; ///< In the world, without repeats.
    EffectMesh mesh_;
};

} // namespace engine
