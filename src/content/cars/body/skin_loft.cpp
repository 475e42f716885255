#include "content/cars/body/skin.hpp"

#include "engine/math/curve.hpp"

namespace content {

using namespace engine;

namespace {

// In metres.
constexpr float creaseRadius = 0.007f;
constexpr Vec2 shoulder{0.034f, 0.024f};  ///< From the belt in and up to the foot of the windows.
constexpr Vec2 fenderTop{0.085f, 0.028f}; ///< The least from there to the edge of the hood or roof.
constexpr float roofEdgeRadius = 0.042f;
constexpr float pillarFoot = 0.28f;   ///< How far a pillar takes to sweep into the body.
constexpr float cornerRadius = 0.15f; ///< Across the car, where the nose or tail meets the side.
constexpr float endRounding = 0.11f;  ///< Along the car, for that corner and the edge above it.
constexpr float endReach = 1.25f;     ///< How far from an end its bow and profile still pull on the body.
constexpr float flareReach = 0.26f;   ///< How far from an arch the body still swells.

/// How many faces go where.
struct Density {
    float spacing = 0; ///< Metres.
    int end = 0;
    int window = 0;
    int roofEdge = 0;
    std::span<const float> roof; ///< Where its columns lie, from 1 at its edge to 0 on the centre line.
    bool creases = false;
};

// The close pair is the crease along the raised middle of the hood.
constexpr std::array fullRoof{1.f, 0.9f, 0.8f, 0.632f, 0.608f, 0.47f, 0.32f, 0.16f, 0.f};
constexpr std::array trafficRoof{1.f, 0.8f, 0.6f, 0.3f, 0.f};
constexpr std::array distantRoof{1.f, 0.6f, 0.f};
constexpr Density fullDensity{0.1f, 5, 4, 4, fullRoof, true};
constexpr Density trafficDensity{0.17f, 3, 2, 2, trafficRoof, false};
constexpr Density distantDensity{0.3f, 2, 1, 1, distantRoof, false};
/// Length times height of a mid-size saloon, in square metres. A larger body is meshed more coarsely, so that a van
/// keeps to the same triangle budget, but by no more than `coarsestShare`.
constexpr float referenceSideArea = 6.7f;
constexpr float coarsestShare = 1.2f;

Density densityFor(const BodyShape& shape, CarDetail detail) {
    Density density = detail == CarDetail::Full      ? fullDensity
                      : detail == CarDetail::Traffic ? trafficDensity
                                                     : distantDensity;
    const float sideArea = (shape.noseZ() - shape.tailZ()) * boundsOf(shape.roof).max.y;
    density.spacing *= std::clamp(std::sqrt(sideArea / referenceSideArea), 1.f, coarsestShare);
    return density;
}

Curve curveThrough(const Outline& points) {
    Curve curve;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 span = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : i];
        const float slope = span.x == 0 ? 0 : span.y / span.x;
        curve.addKey({points[i].x, points[i].y, slope, slope});
    }
    return curve;
}

float smoothMax(float a, float b, float blend) {
    return std::max(a, b) + square(std::max(blend - std::abs(a - b), 0.f)) / (4 * blend);
}

float ease(float from, float to, float value) {
    return smoothStep(0, 1, inverseLerp(from, to, value));
}

/// The centre line from the nose over the roof to the tail, as (z, y) by the distance along it.
class Spine {
public:
    float cowl = 0;     ///< The distance at the foot of the windscreen.
    float rearFoot = 0; ///< The distance at which the roof line ends.

    explicit Spine(const BodyShape& shape) {
        points_ = {shape.hood.front()};
        extend(std::span(shape.hood).subspan(1));
        cowl = length();
        extend(shape.roof);
        rearFoot = length();
        extend(shape.boot);
    }

    float length() const { return distances_.back(); }

    Vec2 at(float along) const {
        const auto next = std::upper_bound(distances_.begin() + 1, distances_.end() - 1, along) - distances_.begin();
        return lerp(points_[next - 1], points_[next], inverseLerp(distances_[next - 1], distances_[next], along));
    }

    float distanceAt(float z) const {
        return distances_[std::find_if(points_.begin(), points_.end() - 1, [&](Vec2 point) { return point.x <= z; }) -
                          points_.begin()];
    }

    /// What takes the line off its kinks at the feet of the screens, into a sweep.
    Vec2 rounding(float along) const {
        constexpr float probe = 0.02f;
        Vec2 shift;
        for (const float kink : {cowl, rearFoot}) {
            const float reach = std::min(pillarFoot, length() - kink);
            if (reach > probe && std::abs(along - kink) < reach)
                shift += (at(kink - probe) + at(kink + probe) - 2.f * at(kink)) / probe *
                         square(reach - std::abs(along - kink)) / (4 * reach);
        }
        return shift;
    }

private:
    void extend(std::span<const Vec2> through) {
        Path knots{Vec3(points_.back(), 0)};
        for (const Vec2 point : through)
            knots.emplace_back(point, 0);
        const Path line = spline(knots, 0.01f);
        for (std::size_t i = 1; i < line.size(); ++i) {
            distances_.push_back(length() + distance(line[i - 1], line[i]));
            points_.emplace_back(line[i]);
        }
    }

    Outline points_;
    std::vector<float> distances_{0};
};

/// Works out where the nodes of the grid go.
class Loft {
public:
    struct Station {
        float along = 0; ///< Distance along the spine.
        float tuck = 0;  ///< 0 along the body, rising to 1 where it has rounded into the nose or tail.
        Vec2 center;     ///< (z, y).
        Vec2 edge;       ///< (z, y) at the edge of the roof or hood.
        float flankZ = 0;
    };

    std::vector<Station> stations;
    int cowlStation = 0;
    BodySkin::Lines lines;

    Loft(const CarRecord& record, const Density& density)
        : shape_(record.shape), wheels_(record.wheels), density_(density), spine_(shape_) {
        placeStations();
        shapeStations(record.glazing.screenTop);
        divideFlank();
        lines.belt = static_cast<int>(flank_.size()) - 1;
        lines.windowFoot = lines.belt + (density.creases ? 2 : 1);
        lines.windowHead = lines.windowFoot + density.window + density.creases;
        lines.roofEdge = lines.windowHead + density.roofEdge;
        lines.center = lines.roofEdge + static_cast<int>(density.roof.size()) - 1;
    }

    /// One station's nodes, before `sculpt`.
    Path section(const Station& station) const {
        const float z = station.flankZ;
        Path line;
        for (const Vec2 row : flank_)
            line.emplace_back(halfWidth_.evaluate(z) - row.y, lerp(sill_.evaluate(z), belt_.evaluate(z), row.x), z);
        addShoulder(line);
        addGreenhouse(line, station);

        const float floor = line.front().y;
        const float edgeRadius = (station.along < spine_.cowl ? shape_.nose : shape_.tail).edgeRadius;
        const Vec2 size(halfWidth_.evaluate(z), line.back().y - floor);
        for (Vec3& point : line) {
            point.x -= station.tuck * cornerRadius * std::pow(point.x / size.x, 3.f);
            point.y -= station.tuck * edgeRadius * (point.y - floor) / size.y;
        }
        return line;
    }

    /// Bows the flat ends, gives them their profiles, and swells the body round the wheels.
    Vec3 sculpt(Vec3 point) const {
        const float across = point.x / halfWidth_.evaluate(point.z);
        const auto setback = [&](const BodyEnd& end, const Curve& profile, float fromEnd) {
            return ease(endReach, 0, fromEnd) *
                   (end.bow * square(across) + end.corner * std::pow(across, 6.f) + profile.evaluate(point.y));
        };
        point.z += setback(shape_.tail, tailProfile_, point.z - shape_.tailZ()) -
                   setback(shape_.nose, noseProfile_, shape_.noseZ() - point.z);

        float swell = 0;
        for (const float axle : wheels_.axles) {
            const float beyond =
                length(Vec2(point.z - axle, std::max(point.y - wheels_.archHeight, 0.f))) - wheels_.archRadius;
            swell = std::max(swell, square(ease(flareReach, -0.1f, beyond)));
        }
        point.x += 1.5f * wheels_.flare * swell * std::pow(across, 4.f);
        return point;
    }

private:
    void placeStations() {
        const auto addRun = [&](float to) {
            const float from = stations.back().along;
            const int steps = roundToInt(std::ceil((to - from) / density_.spacing));
            for (int step = 1; step <= steps; ++step)
                stations.push_back({lerp(from, to, static_cast<float>(step) / steps)});
        };
        const auto roundingAt = [&](int step) {
            const float angle = pi / 2 * step / density_.end;
            return Station{endRounding * (1 - std::sin(angle)), 1 - std::cos(angle)};
        };

        for (int step = density_.end; step >= 0; --step)
            stations.push_back(roundingAt(step));
        addRun(spine_.cowl);
        cowlStation = static_cast<int>(stations.size()) - 1;
        if (spine_.rearFoot < spine_.length() - endRounding - 0.03f)
            addRun(spine_.rearFoot);
        addRun(spine_.length() - endRounding);
        for (int step = 1; step <= density_.end; ++step)
            stations.push_back({spine_.length() - roundingAt(step).along, roundingAt(step).tuck});
    }

    void shapeStations(float screenTop) {
        const float header = spine_.distanceAt(screenTop);
        Curve bow{{0, 0}, {spine_.cowl, shape_.nose.screenBow}, {spine_.length(), 0}};
        bow.addKey({spine_.rearFoot, -shape_.tail.screenBow});
        bow.addSmoothKey(header, 0.55f * shape_.nose.screenBow);
        for (Station& station : stations) {
            station.center = spine_.at(station.along);
            station.edge =
                station.center + spine_.rounding(station.along) - Vec2(bow.evaluate(station.along), shape_.crown);
            station.flankZ = station.edge.x;
        }
        // Under a steep screen the stations crowd together; the flank spreads them out again.
        for (int pass = 0; pass < 6; ++pass)
            for (std::size_t i = density_.end + 1; i + density_.end + 1 < stations.size(); ++i)
                stations[i].flankZ = (stations[i - 1].flankZ + stations[i + 1].flankZ) / 2;
    }

    /// Rows of (height, inset). A row close on either side of a crease keeps it crisp under smooth normals.
    void divideFlank() {
        const float height = belt_.evaluate(0) - sill_.evaluate(0);
        const float margin = creaseRadius / height;
        Outline span;
        for (const BodyShape::FlankPoint& point : shape_.flank) {
            span.emplace_back(point.height, point.inset);
            if (span.size() < 2 || (point.height < 1 && !(point.crease && density_.creases)))
                continue;
            const Curve inset = curveThrough(span);
            const float from = flank_.empty() ? 0 : span.front().x + margin;
            const float to = density_.creases ? point.height - margin : 1;
            const int steps = ceilToInt((to - from) * height / (0.8f * density_.spacing));
            for (int step = 0; step <= steps; ++step) {
                const float row = lerp(from, to, static_cast<float>(step) / steps);
                flank_.emplace_back(row, inset.evaluate(row));
            }
            span = {span.back()};
        }
    }

    void addShoulder(Path& line) const {
        const Vec3 belt = line.back();
        if (density_.creases)
            line.push_back(belt + Vec3(-0.4f * shoulder.x, 0.62f * shoulder.y, 0));
        line.push_back(belt + Vec3(-shoulder.x, shoulder.y, 0));
    }

    /// From the shoulder up the windows and over the roof. Along the hood and boot the windows have no height, and
    /// their columns lie down to become the top of the fender.
    void addGreenhouse(Path& line, const Station& station) const {
        const Vec3 foot = line.back();
        const float rise = smoothMax(station.edge.y - foot.y, fenderTop.y, 0.05f);
        const Vec3 edge(foot.x - fenderTop.x - shape_.tumblehome * (rise - fenderTop.y), foot.y + rise, station.edge.x);
        const Vec3 center(0, station.center.y, station.center.x);
        const float bulge = shape_.hoodBulge * ease(0.05f, 0.6f, station.along) *
                            ease(spine_.cowl + 0.1f, spine_.cowl - 0.5f, station.along);

        const float sideLength = distance(foot, edge);
        const float reach = std::min(roofEdgeRadius, 0.4f * sideLength);
        const float sideEnd = 1 - reach / sideLength;
        const float topEnd = 1 - reach / edge.x;
        const auto onSide = [&](float t) {
            constexpr float curvature = 0.17f;
            const Vec3 chord = edge - foot;
            return foot + chord * t + Vec3(chord.y, -chord.x, 0) * (curvature * t * (1 - t));
        };
        const auto onTop = [&](float share) {
            const Vec3 point = lerp(center, edge, square(share));
            return Vec3(edge.x * share, point.y + bulge * inverseLerp(0.8f, 0.62f, share / topEnd), point.z);
        };

        if (density_.creases)
            line.push_back(onSide(creaseRadius / sideLength));
        for (int step = 1; step <= density_.window; ++step)
            line.push_back(onSide(sideEnd * step / density_.window));
        for (int step = 1; step < density_.roofEdge; ++step) {
            const float t = static_cast<float>(step) / density_.roofEdge;
            line.push_back(lerp(lerp(onSide(sideEnd), edge, t), lerp(edge, onTop(topEnd), t), t));
        }
        for (const float share : density_.roof)
            line.push_back(onTop(topEnd * share));
    }

    const BodyShape& shape_;
    const WheelLayout& wheels_;
    Density density_;
    Spine spine_;
    Curve sill_ = curveThrough(shape_.sill);
    Curve belt_ = curveThrough(shape_.belt);
    Curve halfWidth_ = curveThrough(shape_.halfWidth);
    Curve noseProfile_ = curveThrough(shape_.nose.profile);
    Curve tailProfile_ = curveThrough(shape_.tail.profile);
    Outline flank_;
};

} // namespace

BodySkin::BodySkin(const CarRecord& record, CarDetail detail) {
    const Loft loft(record, densityFor(record.shape, detail));
    lines_ = loft.lines;
    cowlStation_ = loft.cowlStation;
    stationCount_ = static_cast<int>(loft.stations.size());

    for (const Loft::Station& station : loft.stations)
        for (const Vec3 point : loft.section(station))
            nodes_.push_back({point});
    for (int station = 0; station + 1 < stationCount_; ++station)
        for (int column = 0; column < lines_.center; ++column) {
            const int ahead = indexOf(station, column);
            const int behind = indexOf(station + 1, column);
            cells_.push_back({{ahead, behind, behind + 1, ahead + 1}, station, column});
        }
    addCap(0, -1);
    addCap(stationCount_ - 1, stationCount_ - 1);

    bounds_ = {Vec3(infinity), Vec3(-infinity)};
    for (Node& node : nodes_) {
        node.position = loft.sculpt(node.position);
        bounds_.include(node.position);
    }
    bounds_.min.x = -bounds_.max.x;
    findNormals();
}

/// Fills an end station's outline with a grid: its side gives the rows and its top the columns.
void BodySkin::addCap(int station, int label) {
    const int corner = (lines_.windowHead + lines_.roofEdge) / 2;
    const Vec3 cornerPoint = at(station, corner);
    const float floor = at(station, 0).y;

    std::vector<int> outer;
    for (int row = 0; row <= corner; ++row)
        outer.push_back(indexOf(station, row));
    for (int column = corner + 1; column <= lines_.center; ++column) {
        const Vec3 top = at(station, column);
        std::vector<int> inner;
        for (int row = 0; row < corner; ++row) {
            const Vec3 side = at(station, row);
            const float x = top.x + (side.x - cornerPoint.x) * std::pow(top.x / cornerPoint.x, 3.f);
            inner.push_back(static_cast<int>(nodes_.size()));
            nodes_.push_back({{x, lerp(floor, top.y, inverseLerp(floor, cornerPoint.y, side.y)), top.z}});
        }
        inner.push_back(indexOf(station, column));
        for (int row = 0; row < corner; ++row) {
            cells_.push_back({{inner[row], outer[row], outer[row + 1], inner[row + 1]}, label, column - 1});
            if (station > 0)
                std::ranges::reverse(cells_.back().corners);
        }
        outer = std::move(inner);
    }
}

/// Weighted by the area of whole cells, so that reflections show neither the diagonals nor the narrow rows.
void BodySkin::findNormals() {
    for (const Cell& cell : cells_) {
        const auto corner = [&](int i) { return nodes_[cell.corners[i]].position; };
        const Vec3 area = cross(corner(2) - corner(0), corner(3) - corner(1));
        for (const int index : cell.corners)
            nodes_[index].normal += area;
    }
    for (Node& node : nodes_)
        node.normal = normalize(node.normal * Vec3(node.position.x > 0 ? 1 : 0, 1, 1));
}

} // namespace content
