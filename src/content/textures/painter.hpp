#pragma once

#include "content/meshes/outline.hpp"
#include "engine/core/function_ref.hpp"
#include "engine/platform/image.hpp"

namespace content {

/// A picture whose every pixel is `shade(uv)`, taken at its centre. `shade` is called from several threads.
engine::Image shadedImage(int width, int height, engine::FunctionRef<engine::Color(engine::Vec2 uv)> shade);

/// The tiling tangent-space normal map of a relief; a `height` of 1 is `depth` pixels high.
engine::Image normalMap(int width, int height, float depth, engine::FunctionRef<float(engine::Vec2 uv)> relief);

/// Paints smooth-edged shapes over a picture, blending by alpha. Measures are in pixels, from the bottom left corner.
class Painter {
public:
    engine::Image image;
    bool tiles = false; ///< What runs over one edge comes back at the opposite one.

    explicit Painter(engine::Image start) : image(std::move(start)) {}
    Painter(int width, int height, engine::Color background = engine::Color::clear);

    Painter& disc(engine::Vec2 center, float radius, engine::Color color);
    Painter& ring(engine::Vec2 center, float radius, float width, engine::Color color);
    Painter& rectangle(const engine::Rect& area, engine::Color color, float cornerRadius = 0);
    /// Through the points, with round ends and joints.
    Painter& line(const Outline& points, float width, engine::Color color);
    Painter& polygon(const Outline& figure, engine::Color color);
    /// Any shape within `area`, given by the distance to its edge, which is negative inside.
    Painter& shape(const engine::Rect& area, engine::Color color, engine::FunctionRef<float(engine::Vec2)> distanceTo);
};

} // namespace content
