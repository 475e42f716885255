#pragma once

#include "content/cars/car_record.hpp"
#include "content/cars/detail.hpp"

namespace content {

/// The outer surface of a body before anything is cut from it, in the car's space. It is kept as a grid over the right
/// half: stations from the nose to the tail, each a row of columns from the sill up and over to the centre line, and a
/// cap across either end.
class BodySkin {
public:
    struct Node {
        engine::Vec3 position;
        engine::Vec3 normal;
    };
    /// The nodes at its corners; it faces the side from which they run clockwise.
    struct Cell {
        std::array<int, 4> corners{};
        int station = 0; ///< Of its front edge; -1 in the nose cap, and the last station in the tail cap.
        int column = 0;  ///< Of its lower or outer edge.
    };
    /// The columns that run along the body's main lines. Column 0 is the sill.
    struct Lines {
        int belt = 0;       ///< The top of the flank.
        int windowFoot = 0; ///< The inner edge of the shoulder.
        int windowHead = 0; ///< Where the side begins to turn into the roof.
        int roofEdge = 0;   ///< Where it has done so; further forward, the edge of the hood.
        int center = 0;
    };

    BodySkin() = default;
    BodySkin(const CarRecord& record, CarDetail detail);

    // Points on the right side; mirror x for the left. Beyond the nose or tail they stay at that end.
    engine::Vec3 sill(float z) const { return onColumn(0, z); }
    engine::Vec3 belt(float z) const { return onColumn(lines_.belt, z); }
    /// The edge of the roof, the screens, the hood and the boot lid.
    engine::Vec3 roofEdge(float z) const { return onColumn(lines_.roofEdge, z); }
    engine::Vec3 onColumn(int column, float z) const;
    /// The top surface, on either side of the centre line.
    engine::Vec3 top(float x, float z) const;
    /// The x of the right side; 0 above the body, and that of the sill below it.
    float halfWidth(float y, float z) const;
    /// The right half of the cut across the car, as (x, y) from the sill to the centre line.
    Outline section(float z) const;

    /// Where a ray from outside first meets the body, on either half.
    std::optional<Node> raycast(const engine::Ray& ray) const;
    /// The place that a record means by `point`. Where that misses the body, the nearest place in the view.
    Node locate(BodyView view, engine::Vec2 point) const;
    /// The opposite of `locate`.
    engine::Vec2 project(BodyView view, engine::Vec3 position) const;
    /// Whether a place on the right half shows in that view.
    bool shows(BodyView view, const Node& node) const;
    /// Of both halves.
    const engine::Bounds& bounds() const { return bounds_; }

    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<Cell>& cells() const { return cells_; }
    const Lines& lines() const { return lines_; }
    int stationCount() const { return stationCount_; }
    /// The station at the foot of the windscreen.
    int cowlStation() const { return cowlStation_; }
    int indexOf(int station, int column) const { return station * (lines_.center + 1) + column; }
    engine::Vec3 at(int station, int column) const { return nodes_[indexOf(station, column)].position; }

private:
    void addCap(int station, int label);
    void findNormals();
    /// The upright line that the front or rear view is wrapped round, and the way that view's end faces.
    engine::Ray viewAxis(BodyView view) const;

    std::vector<Node> nodes_;
    std::vector<Cell> cells_;
    Lines lines_;
    int stationCount_ = 0;
    int cowlStation_ = 0;
    engine::Bounds bounds_;
};

} // namespace content
