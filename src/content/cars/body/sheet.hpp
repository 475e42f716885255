#pragma once

#include "content/cars/finish.hpp"
#include "content/meshes/outline.hpp"
#include "engine/core/function_ref.hpp"

namespace content {

/// What the right half of a body is parted into. The boot lid has seams round it but stays on the body.
enum class Panel { Body, BootLid, Hood, Windscreen, FrontBumper, BackBumper, Fender, FrontDoor, RearDoor, Count };

/// Where on the skin's grid a face came from.
enum class Zone { Flank, Window, RoofEdge, Top, NoseCap, TailCap };

/// The right half of a body as one connected sheet of labelled triangles, on which figures can be marked out.
class Sheet {
public:
    struct Point {
        engine::Vec3 position;
        engine::Vec3 normal;
        engine::Vec3 inwards; ///< From here to the inner face of the panel.
        engine::Vec2 uv;      ///< For the paint; not on the caps, which are mapped on their own.
        engine::Vec2 plan;    ///< The distance in from the roof's edge, and that along the centre line.
    };
    struct Label {
        Zone zone = Zone::Flank;
        Panel panel = Panel::Body;
        Finish finish = Finish::Paint;
        float depth = 0; ///< Metres below the skin.

        bool operator==(const Label&) const = default;
    };
    struct Face {
        std::array<int, 3> corners{};
        Label label;
    };
    /// How much `simplify` may change.
    struct Tolerance {
        float longestEdge = 0; ///< Metres.
        float surface = 0;     ///< Metres.
        float border = 0;      ///< Metres that a line between two labels may shift.
        float degrees = 0;     ///< Of the normals; twice this on slivers, a fifth of it on wide faces.
    };

    using Chart = engine::FunctionRef<engine::Vec2(const Point&)>;

    int addPoint(const Point& point);
    void addFace(const Face& face);
    const std::vector<Point>& points() const { return points_; }
    const std::vector<Face>& faces() const { return faces_; }
    /// The face on the other side of the edge that runs from `from` to `to` in its own face; null at a free edge.
    const Face* across(int from, int to) const;

    /// Splits the faces that `accepts` along `figure`, which is drawn in `chart`, and changes the labels of those
    /// inside. `accepts` is given a face's label and its middle.
    void mark(const Outline& figure, Chart chart, engine::FunctionRef<bool(const Label&, const Point&)> accepts,
              engine::FunctionRef<void(Label&)> change);
    void relabel(engine::FunctionRef<void(Label&)> change);

    /// Takes out the points that neither shape nor labels need, such as the slivers that `mark` leaves.
    void simplify(const Tolerance& tolerance);

private:
    class Marking;
    class Simplifying;

    std::vector<Point> points_;
    std::vector<Face> faces_;
    std::vector<std::vector<int>> facesAt_; ///< For each point.
};

} // namespace content
