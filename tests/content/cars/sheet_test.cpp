/*
 * Cuts figures into a flat square sheet, simplifies it and checks by measurement that nothing got
 * lost. Summing triangle areas by finish shows that each figure has its size, and the length of
 * edges with no neighbour shows that the cuts left no cracks. The same checks run before and after
 * simplifying.
 */
#include "content/cars/body/sheet.hpp"
#include "content/meshes/shapes.hpp"

namespace content {
namespace {

using namespace engine;

float areaOf(const Sheet& sheet, Finish finish) {
    float area = 0;
    for (const auto& [corners, label] : sheet.faces()) {
        const Vec3 a = sheet.points()[corners[0]].position;
        if (label.finish == finish)
            area += length(cross(sheet.points()[corners[1]].position - a, sheet.points()[corners[2]].position - a)) / 2;
    }
    return area;
}

/// A crack inside the sheet would add to this.
float freeEdgeLength(const Sheet& sheet) {
    // An edge with no face across it counts once, while a crack would count from both of its
    // sides.
    float total = 0;
    for (const Sheet::Face& face : sheet.faces())
        for (int i = 0; i < 3; ++i)
            if (const int from = face.corners[i], to = face.corners[(i + 1) % 3]; !sheet.across(from, to))
                total += distance(sheet.points()[from].position, sheet.points()[to].position);
    return total;
}

TEST(Sheets, FiguresAreCutExactlyAndLeaveNoCracksBeforeOrAfterSimplifying) {
    const MeshBuilder square = plane({1, 1}).subdivide(0.15f);
    Sheet sheet;
    // Points go in in the builder's order, so the corner numbers of its faces stay valid.
    for (const MeshBuilder::Vertex& vertex : square.vertices)
        sheet.addPoint({vertex.position, vertex.normal});
    for (const MeshBuilder::Face& face : square.faces)
        sheet.addFace({face.corners});

    const struct {
        Finish finish;
        Outline figure;
        // The area that falls on the sheet. The L is two strips of 0.4 by 0.1, so 0.08; the
        // triangle is cut off at x = 0.5, where it is 0.4 high after 0.2 of its length, so 0.04.
        float area;
    } figures[] = {
        {Finish::Black, {{-0.4f, -0.4f}, {0, -0.4f}, {0, -0.3f}, {-0.3f, -0.3f}, {-0.3f, 0.1f}, {-0.4f, 0.1f}}, 0.08f},
        {Finish::Chrome, {{0.3f, 0}, {0.7f, 0.4f}, {0.7f, -0.4f}}, 0.04f},   // Runs over the edge.
        {Finish::Light, rectangle({0.02f, 0.01f}, {0.04f, 0.27f}), 0.0002f}, // Smaller than a face.
    };
    for (const auto& shape : figures)
        sheet.mark(
            shape.figure, [](const Sheet::Point& point) { return Vec2(point.position.x, point.position.z); },
            [](const Sheet::Label&, const Sheet::Point&) { return true; },
            [&](Sheet::Label& label) { label.finish = shape.finish; });

    const auto expectWhole = [&] {
        for (const auto& shape : figures)
            EXPECT_NEAR(areaOf(sheet, shape.finish), shape.area, shape.area * 0.01f) << nameOf(shape.finish);
        // What the figures take, 0.08 + 0.04 + 0.0002 = 0.1202, must be gone from the paint.
        EXPECT_NEAR(areaOf(sheet, Finish::Paint), 1 - 0.1202f, 1e-3f);
        EXPECT_NEAR(freeEdgeLength(sheet), 4, 1e-3f);
    };
    expectWhole();
    const std::size_t facesBefore = sheet.faces().size();
    sheet.simplify({.longestEdge = 0.2f, .surface = 1e-3f, .border = 1e-4f, .degrees = 1});
    expectWhole();
    EXPECT_LT(sheet.faces().size(), facesBefore * 3 / 4);
}

} // namespace
} // namespace content
