/*
 * Keeps a sheet of triangles whose faces carry labels, draws outlines into it and thins it out
 * again. Marking flattens the points through a chart, picks the faces that an outline may touch,
 * cuts them along each of its sides and then relabels those inside. Simplifying merges points into
 * their neighbours for as long as borders between labels, surface, normals and UVs stay within the
 * tolerance. Both work on the same points, faces and lists of the faces at each point; the lists
 * must match the faces after each step, because finding the neighbour across an edge relies on
 * them.
 */
#include "content/cars/body/sheet.hpp"

namespace content {

using namespace engine;

namespace {

// An edge with an end this near the cut is not split, which would leave a sliver; the cut passes
// through that end instead.
constexpr float onTheLine = 2e-4f; ///< Metres within which a point counts as lying on a cut.

// Normals are blended without being normalised, so a point made here can carry one shorter than
// unit length.
Sheet::Point between(const Sheet::Point& a, const Sheet::Point& b, float t) {
    return {lerp(a.position, b.position, t), lerp(a.normal, b.normal, t), lerp(a.inwards, b.inwards, t),
            lerp(a.uv, b.uv, t), lerp(a.plan, b.plan, t)};
}

bool has(const Sheet::Face& face, int point) {
    return face.corners[0] == point || face.corners[1] == point || face.corners[2] == point;
}

// Twice the signed area in UV space: the sign tells which way round the triangle lies, so a change
// of sign means that it has been mirrored.
float uvArea(const Sheet::Point& a, const Sheet::Point& b, const Sheet::Point& c) {
    return determinant(glm::mat2(b.uv - a.uv, c.uv - a.uv));
}

/// The corner `steps` on from `point`.
int cornerAfter(const Sheet::Face& face, int point, int steps = 1) {
    // `point` must be a corner of the face: any other index is taken for the third corner.
    return face.corners[((face.corners[0] == point ? 0 : face.corners[1] == point ? 1 : 2) + steps) % 3];
}

bool overlap(const Rect& a, const Rect& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y;
}

} // namespace

/// One call of `mark`.
class Sheet::Marking {
public:
    Marking(Sheet& sheet, Chart chart) : sheet_(sheet) {
        for (const Point& point : sheet.points_)
            charted_.push_back(chart(point));
    }

    // Faces are judged whole, before any cut, at their centroid: halfway between two corners, then
    // a third of the way to the last. Pieces cut from a chosen face later count as chosen without
    // being asked about again.
    void choose(const Rect& area, FunctionRef<bool(const Label&, const Point&)> accepts) {
        isChosen_.resize(sheet_.faces_.size());
        for (int index = 0; index < std::ssize(sheet_.faces_); ++index) {
            const Face& face = sheet_.faces_[index];
            const auto at = [&](int corner) -> const Point& { return sheet_.points_[face.corners[corner]]; };
            if (overlap(extentOf(face), area) &&
                accepts(face.label, between(between(at(0), at(1), 0.5f), at(2), 1 / 3.f))) {
                isChosen_[index] = true;
                chosen_.push_back(index);
            }
        }
    }

    /// Cuts right across each face that the segment enters, so that corners come about where two cuts meet.
    void cut(Vec2 from, Vec2 to) {
        const Vec2 along = normalized(to - from);
        const Rect extent{min(from, to) - onTheLine, max(from, to) + onTheLine};
        // The point as seen from the segment: x is the distance along it from `from`, y the signed
        // distance to its side.
        const auto local = [&](int point) {
            const Vec2 offset = charted_[point] - from;
            return Vec2(dot(offset, along), along.x * offset.y - along.y * offset.x);
        };

        // Edges are gathered first and split afterwards, since a split adds to `chosen_` and to
        // the faces, which this loop is still reading.
        std::vector<std::pair<int, int>> edges;
        for (const int index : chosen_) {
            const Face& face = sheet_.faces_[index];
            if (!overlap(extentOf(face), extent))
                continue;
            const std::size_t before = edges.size();
            float first = infinity, last = -infinity;
            for (int i = 0; i < 3; ++i) {
                const Vec2 a = local(face.corners[i]), b = local(face.corners[(i + 1) % 3]);
                const bool crosses = std::min(a.y, b.y) < -onTheLine && std::max(a.y, b.y) > onTheLine;
                if (crosses)
                    edges.push_back(std::minmax(face.corners[i], face.corners[(i + 1) % 3]));
                if (crosses || std::abs(a.y) <= onTheLine) {
                    // With ends 0.03 to one side and 0.01 to the other, the edge meets the line at
                    // 0.03 / 0.04, three quarters of the way from `a` to `b`.
                    const float meeting = crosses ? lerp(a.x, b.x, a.y / (a.y - b.y)) : a.x;
                    first = std::min(first, meeting);
                    last = std::max(last, meeting);
                }
            }
            // The line through the segment goes on beyond its ends. A face that it crosses only
            // out there, say from 1.2 to 1.5 along a segment 1 long, gives back the edges that it
            // has just added.
            if (last < onTheLine || first > distance(from, to) - onTheLine)
                edges.resize(before);
        }
        // Two faces that share an edge both list it, with the lower index first, so sorting brings
        // the copies together and each edge is split once.
        std::ranges::sort(edges);
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        for (const auto [a, b] : edges)
            split(a, b, local(a).y / (local(a).y - local(b).y));
    }

    // Needs all cuts to be done: by then a face lies on one side of the outline, give or take the
    // cutting tolerance, and its centre can speak for the whole of it.
    void fill(const Outline& figure, FunctionRef<void(Label&)> change) {
        for (const int index : chosen_) {
            auto& [corners, label] = sheet_.faces_[index];
            if (contains(figure, (charted_[corners[0]] + charted_[corners[1]] + charted_[corners[2]]) / 3.f))
                change(label);
        }
    }

private:
    Rect extentOf(const Face& face) const {
        const Vec2 a = charted_[face.corners[0]], b = charted_[face.corners[1]], c = charted_[face.corners[2]];
        return {{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y})},
                {std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})}};
    }

    // Splits every face on the edge, chosen or not, so that no neighbour is left with a point in
    // the middle of its side. The old face keeps the half at `a`; a new one takes the half at `b`.
    void split(int a, int b, float t) {
        const int middle = sheet_.addPoint(between(sheet_.points_[a], sheet_.points_[b], t));
        charted_.push_back(lerp(charted_[a], charted_[b], t));
        for (const int index : sheet_.facesAt_[a]) {
            if (!has(sheet_.faces_[index], b))
                continue;
            Face farHalf = sheet_.faces_[index];
            std::ranges::replace(farHalf.corners, a, middle);
            std::ranges::replace(sheet_.faces_[index].corners, b, middle);
            std::erase(sheet_.facesAt_[b], index);
            sheet_.facesAt_[middle].push_back(index);
            isChosen_.push_back(isChosen_[index]);
            if (isChosen_[index])
                chosen_.push_back(static_cast<int>(sheet_.faces_.size()));
            // The new face does not have `a` as a corner, so this leaves the list that the loop is
            // walking alone. It must come after the lines above, which use the face count as the
            // new face's index.
            sheet_.addFace(farHalf);
        }
    }

    Sheet& sheet_;
    // In step with the sheet's points, as `isChosen_` is with its faces; a split has to extend
    // both.
    std::vector<Vec2> charted_;
    std::vector<int> chosen_;
    std::vector<char> isChosen_;
};

/// One call of `simplify`. A point goes by being merged into a neighbour, which stays where it is.
class Sheet::Simplifying {
public:
    Simplifying(Sheet& sheet, const Tolerance& tolerance) : sheet_(sheet), tolerance_(tolerance) {}

    void run() {
        // Short edges first, so that slivers go before anything that is evenly meshed.
        for (const float share : {0.03f, 0.12f, 0.3f, 0.55f, 0.55f})
            for (int point = static_cast<int>(sheet_.points_.size()) - 1; point >= 0; --point)
                tryToRemove(point, share * tolerance_.longestEdge);

        // Merged faces were only blanked, so that indices held during the passes stayed good. Now
        // they are dropped and the lists rebuilt with the new indices. Points that were merged
        // away remain, without faces.
        const std::vector<Face> faces = std::exchange(sheet_.faces_, {});
        for (std::vector<int>& list : sheet_.facesAt_)
            list.clear();
        for (const Face& face : faces)
            if (face.corners[0] != face.corners[1])
                sheet_.addFace(face);
    }

private:
    Vec3 at(int point) const { return sheet_.points_[point].position; }

    void tryToRemove(int point, float reach) {
        neighbours_.clear();
        for (const int index : sheet_.facesAt_[point])
            for (const int other : sheet_.faces_[index].corners)
                if (other != point && std::ranges::find(neighbours_, other) == neighbours_.end())
                    neighbours_.push_back(other);
        const auto gapTo = [&](int other) { return lengthSquared(at(other) - at(point)); };
        if (std::ranges::none_of(neighbours_, [&](int other) { return gapTo(other) < square(reach); }))
            return;

        // Neighbours along a border, where the label changes or the sheet ends. A point inside one
        // label has none and may go to any neighbour. One on a border may only slide along it, and
        // only where it is nearly straight; corners, and points where three or more borders meet,
        // stay.
        targets_.clear();
        for (const int other : neighbours_) {
            const Face* left = sheet_.across(point, other);
            const Face* right = sheet_.across(other, point);
            if (!left || !right || left->label != right->label)
                targets_.push_back(other);
        }
        if (targets_.empty())
            targets_ = neighbours_;
        else if (targets_.size() != 2 || !liesBetween(point, targets_[0], targets_[1]))
            return;

        std::ranges::sort(targets_, {}, gapTo);
        for (const int target : targets_)
            if (gapTo(target) < square(reach) && staysOneSheet(point, target) && keepsShape(point, target))
                return merge(point, target);
    }

    bool liesBetween(int point, int a, int b) const {
        return distance(closestPointOnSegment(at(point), at(a), at(b)), at(point)) <= tolerance_.border;
    }

    // Each face on the edge between the two points accounts for one neighbour that they share: two
    // faces and two neighbours inside the sheet, one and one at its rim. A further shared
    // neighbour would mean that the merge pinches the sheet or lays faces on top of each other.
    // Reads the `neighbours_` gathered for this point.
    bool staysOneSheet(int point, int target) const {
        const auto touchesTarget = [&](int index) { return has(sheet_.faces_[index], target); };
        return std::ranges::count_if(sheet_.facesAt_[point], touchesTarget) ==
               std::ranges::count_if(neighbours_, [&](int other) {
                   return other != target && std::ranges::any_of(sheet_.facesAt_[other], touchesTarget);
               });
    }

    // Tries out the faces that would survive with `target` in place of `point`. If there are none,
    // `nearest` stays infinite and the merge is refused.
    bool keepsShape(int point, int target) const {
        const Point& old = sheet_.points_[point];
        const Point& a = sheet_.points_[target];
        float nearest = infinity;
        Vec3 normalThere;
        for (const int index : sheet_.facesAt_[point]) {
            const Face& face = sheet_.faces_[index];
            if (has(face, target))
                continue;
            const Point& b = sheet_.points_[cornerAfter(face, point)];
            const Point& c = sheet_.points_[cornerAfter(face, point, 2)];
            const Vec3 area = cross(b.position - a.position, c.position - a.position);
            const float reach = std::max(distance(a.position, b.position), distance(a.position, c.position));
            // A new face may lean about 45 degrees at most from the mean of its corners' normals.
            // One without area fails too, as 0 <= 0.
            const bool folds = dot(area, normalize(a.normal + b.normal + c.normal)) <= 0.7f * length(area) ||
                               uvArea(old, b, c) * uvArea(a, b, c) < 0;
            if (folds || reach > tolerance_.longestEdge)
                return false;
            const Vec3 closest = closestPointOnTriangle(old.position, a.position, b.position, c.position);
            if (const float gap = distance(closest, old.position); gap < nearest) {
                nearest = gap;
                normalThere =
                    Mat3(a.normal, b.normal, c.normal) * barycentric(closest, a.position, b.position, c.position);
            }
        }
        // The distance between two unit normals is close to the angle between them in radians when
        // that is small, so it can be held against `allowedTurn`.
        return nearest <= tolerance_.surface && distance(normalized(normalThere), normalize(old.normal)) <=
                                                    allowedTurn(distance(old.position, a.position));
    }

    /// In radians. An error that spreads over a wide face shows as a ripple in reflections; on a sliver it cannot.
    float allowedTurn(float moved) const {
        // With 1 degree and a longest edge of 0.15 m, the limit goes from 2 degrees for a point
        // that hardly moves down to 0.2 at 5.25 cm.
        return tolerance_.degrees * degToRad * lerp(2, 0.2f, inverseLerp(0, 0.35f * tolerance_.longestEdge, moved));
    }

    // Faces on the edge between the points collapse and leave the lists of their corners; the
    // others swap `point` for `target`. The emptied list makes later passes skip `point`, as it
    // has no neighbours.
    void merge(int point, int target) {
        for (const int index : std::exchange(sheet_.facesAt_[point], {})) {
            Face& face = sheet_.faces_[index];
            if (has(face, target)) {
                for (const int corner : face.corners)
                    std::erase(sheet_.facesAt_[corner], index);
                face.corners = {};
            } else {
                std::ranges::replace(face.corners, point, target);
                sheet_.facesAt_[target].push_back(index);
            }
        }
    }

    Sheet& sheet_;
    Tolerance tolerance_;

    std::vector<int> neighbours_;
    std::vector<int> targets_;
};

int Sheet::addPoint(const Point& point) {
    points_.push_back(point);
    facesAt_.emplace_back().reserve(8);
    return static_cast<int>(points_.size()) - 1;
}

// The lists take the index that the face is about to get, so they are filled before it is pushed.
void Sheet::addFace(const Face& face) {
    for (const int corner : face.corners)
        facesAt_[corner].push_back(static_cast<int>(faces_.size()));
    faces_.push_back(face);
}

// Finds the face that runs along the edge from `to` back to `from`. As neighbours with the same
// winding run along a shared edge in opposite directions, that is the one beyond a face that goes
// from `from` to `to`; null at the sheet's rim.
const Sheet::Face* Sheet::across(int from, int to) const {
    for (const int index : facesAt_[to])
        if (cornerAfter(faces_[index], to) == from)
            return &faces_[index];
    return nullptr;
}

void Sheet::mark(const Outline& figure, Chart chart, FunctionRef<bool(const Label&, const Point&)> accepts,
                 FunctionRef<void(Label&)> change) {
    // The chart is applied to each point once, here; points made by the cuts get blended chart
    // positions instead.
    Marking marking(*this, chart);
    marking.choose(boundsOf(figure), accepts);
    for (std::size_t i = 0; i < figure.size(); ++i)
        marking.cut(figure[i], figure[(i + 1) % figure.size()]);
    marking.fill(figure, change);
}

// Faces that end up with equal labels no longer have a border between them, so relabelling before
// `simplify` lets it remove more points.
void Sheet::relabel(FunctionRef<void(Label&)> change) {
    for (Face& face : faces_)
        change(face.label);
}

void Sheet::simplify(const Tolerance& tolerance) {
    Simplifying(*this, tolerance).run();
}

} // namespace content
