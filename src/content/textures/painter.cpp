/*
 * Makes pictures in two ways: by calling a function for each pixel in parallel, or by painting
 * shapes one over another. Each Painter method describes its shape as a signed distance and a
 * bounding area, and shape does the blending for all of them. Calls take effect in order, later
 * ones on top, and return the painter for chaining.
 */
#include "content/textures/painter.hpp"

#include "engine/core/jobs.hpp"

namespace content {

using namespace engine;

namespace {

constexpr int rowsPerJob = 32;

// Rows are shared out among jobs, so visit runs concurrently and may write only to what belongs to
// its own pixel.
void forEachPixel(Image& image, FunctionRef<void(Color32& pixel, int x, int y)> visit) {
    parallelFor(image.height, rowsPerJob, [&](int begin, int end) {
        for (int y = begin; y < end; ++y)
            for (int x = 0; x < image.width; ++x)
                visit(image.at(x, y), x, y);
    });
}

Vec2 sizeOf(const Image& image) {
    return {image.width, image.height};
}

Vec2 centerOf(int x, int y) {
    return Vec2(x, y) + 0.5f;
}

int wrapped(int index, int count) {
    return (index % count + count) % count;
}

Rect grownBy(const Rect& area, float margin) {
    return {area.min - margin, area.max + margin};
}

// The points must not be empty; line and polygon check that first.
float distanceToLine(const Outline& points, Ends ends, Vec2 point) {
    float nearest = infinity;
    // A closed outline starts from its last point to include the closing edge. An open one starts
    // with an edge of no length, which lets a single point work as a disc.
    Vec2 from = ends == Ends::Closed ? points.back() : points.front();
    for (const Vec2 to : points) {
        const float along = dot(point - from, to - from) / std::max(lengthSquared(to - from), 1e-9f);
        nearest = std::min(nearest, lengthSquared(point - lerp(from, to, along)));
        from = to;
    }
    return std::sqrt(nearest);
}

} // namespace

Image shadedImage(int width, int height, FunctionRef<Color(Vec2)> shade) {
    Image image(width, height);
    forEachPixel(image,
                 [&](Color32& pixel, int x, int y) { pixel = Color32::from(shade(centerOf(x, y) / sizeOf(image))); });
    return image;
}

Image normalMap(int width, int height, float depth, FunctionRef<float(Vec2)> relief) {
    Image image(width, height);
    std::vector<float> heights(image.pixels.size());
    // The heights are finished in a pass of their own because each normal reads its neighbours,
    // which other jobs may be computing.
    forEachPixel(image, [&](Color32&, int x, int y) {
        heights[y * width + x] = depth * relief(centerOf(x, y) / sizeOf(image));
    });
    const auto at = [&](int x, int y) { return heights[wrapped(y, height) * width + wrapped(x, width)]; };
    forEachPixel(image, [&](Color32& pixel, int x, int y) {
        // The differences span two pixels, hence the 2. A relief climbing one pixel per pixel to
        // the right gives (-2, 0, 2), normalised to about (-0.71, 0, 0.71).
        const Vec3 normal = normalize(Vec3(at(x - 1, y) - at(x + 1, y), at(x, y - 1) - at(x, y + 1), 2));
        pixel = Color32::from(Color::fromVector(Vec4(normal * 0.5f + 0.5f, 1)));
    });
    return image;
}

Painter::Painter(int width, int height, Color background) : image(width, height, Color32::from(background)) {}

Painter& Painter::disc(Vec2 center, float radius, Color color) {
    return line({center}, 2 * radius, color);
}

Painter& Painter::ring(Vec2 center, float radius, float width, Color color) {
    return shape(grownBy({center, center}, radius + width / 2), color,
                 [&](Vec2 point) { return std::abs(distance(point, center) - radius) - width / 2; });
}

Painter& Painter::rectangle(const Rect& area, Color color, float cornerRadius) {
    return shape(area, color, [&](Vec2 point) {
        // For a 20 by 10 area with corners of 2, the middle of the right edge gives (2, -3), and
        // so 2 + 0 - 2 = 0. The centre gives (-8, -3), and so 0 - 3 - 2 = -5.
        const Vec2 beyond = abs(point - area.center()) - area.size() / 2.f + cornerRadius;
        return length(max(beyond, 0.f)) + std::min(std::max(beyond.x, beyond.y), 0.f) - cornerRadius;
    });
}

Painter& Painter::line(const Outline& points, float width, Color color) {
    if (points.empty())
        return *this;
    return shape(grownBy(boundsOf(points), width / 2), color,
                 [&](Vec2 point) { return distanceToLine(points, Ends::Open, point) - width / 2; });
}

Painter& Painter::polygon(const Outline& figure, Color color) {
    if (figure.empty())
        return *this;
    return shape(boundsOf(figure), color, [&](Vec2 point) {
        return distanceToLine(figure, Ends::Closed, point) * (contains(figure, point) ? -1 : 1);
    });
}

Painter& Painter::shape(const Rect& area, Color color, FunctionRef<float(Vec2)> distanceTo) {
    // The margin leaves room for the soft edge, which reaches half a pixel beyond the shape.
    Vec2i low(floor(area.min - 1.f));
    Vec2i high(ceil(area.max + 1.f));
    if (!tiles) {
        low = max(low, 0);
        high = min(high, Vec2i(image.width, image.height));
    }
    for (int y = low.y; y < high.y; ++y)
        for (int x = low.x; x < high.x; ++x) {
            // A pixel centre on the edge is half covered; half a pixel further in it is fully
            // covered, and half a pixel further out not at all.
            const float coverage = clamp01(0.5f - distanceTo(centerOf(x, y)));
            Color32& pixel = image.at(wrapped(x, image.width), wrapped(y, image.height));
            pixel = paintedOver(pixel, color.withAlpha(color.a * coverage));
        }
    return *this;
}

} // namespace content
