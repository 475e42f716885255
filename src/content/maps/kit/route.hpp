#pragma once

#include "content/maps/kit/place.hpp"
#include "content/meshes/outline.hpp"

namespace content {

/// A line over the ground that roads, markings and barriers follow. Distances are metres along it, and offsets metres
/// to its right.
class Route {
public:
    explicit Route(Path points, Ends ends = Ends::Open);
    static Route straight(const Place& start, float length);
    /// A smooth line through the points.
    static Route curve(const Path& through, Ends ends = Ends::Open);
    /// Clockwise, from the point furthest along +z.
    static Route ring(engine::Vec3 center, float radius);

    const Path& points() const { return points_; }
    Ends ends() const { return ends_; }
    float length() const { return distances_.back(); }

    /// A closed route goes on round; an open one stops at its ends.
    Place at(float distance, float offset = 0) const;
    /// An open piece of it.
    Route stretch(float from, float to, float offset = 0) const;
    /// Degrees that it turns to the right in each metre there.
    float bendAt(float distance) const;

    struct Nearest {
        engine::Vec3 point;
        float gap = 0; ///< Metres, seen from above.
    };
    Nearest nearestTo(engine::Vec2 ground) const;
    /// Whether that point of the ground can be within `margin` of it; much cheaper than `nearestTo`.
    bool mayPass(engine::Vec2 ground, float margin) const;

private:
    engine::Vec3 pointAt(float distance) const;
    engine::Vec3 corner(int index) const { return points_[index % points_.size()]; }

    Path points_;
    Ends ends_;
    std::vector<float> distances_; ///< To each point, and on a closed route to the first again.
    engine::Bounds bounds_;
};

} // namespace content
