/*
 * Turns the skin of the car's right half into a labelled sheet that says, face by face, which
 * panel it belongs to, what covers it and how deep it lies. The grid's points are laid out flat
 * and its cells get first labels. After that, figures are drawn over the sheet in one of three
 * projections: the side, a view of the body, or the plan measured along the skin. Later marks go
 * over earlier ones, except that faces opened as holes refuse the marks made through `mark` and
 * `markSide`. The order of the steps is therefore part of the result.
 */
#include "content/cars/body/layout.hpp"

namespace content {

using namespace engine;

namespace {

using Label = Sheet::Label;
using Point = Sheet::Point;
using Accepts = FunctionRef<bool(const Label&, const Point&)>;
using Change = FunctionRef<void(Label&)>;

// In metres.
constexpr float beyond = 20; ///< Takes a figure past every edge of the car.
constexpr float panelThickness = 0.02f;
constexpr float doorThickness = 0.075f;
constexpr float lipHeight = 0.004f;
constexpr float screenBorder = 0.018f;
constexpr float surroundWidth = 0.013f;
constexpr float windowFrame = 0.013f;

/// The share of the paint's UV square that the body between its caps takes; the left half mirrors it in v.
constexpr Rect paintArea{{0.14f, 0.5f}, {0.86f, 0.995f}};

constexpr auto anywhere = [](const Label&, const Point&) { return true; };
constexpr auto onFlank = [](const Label& label, const Point&) { return label.zone == Zone::Flank; };
constexpr auto onWindows = [](const Label& label, const Point&) { return label.zone == Zone::Window; };
constexpr auto onTop = [](const Label& label, const Point&) { return label.zone == Zone::Top; };
constexpr auto inPlan = [](const Point& point) { return point.plan; };

// Depth counts inwards from the skin, so the wheel arch lips pass a negative one to stand out.
// Covering a face also replaces its former depth, but leaves its panel and zone alone.
auto coverWith(Finish finish, float depth = 0) {
    return [=](Label& label) {
        label.finish = finish;
        label.depth = depth;
    };
}

auto giveTo(Panel panel) {
    return [=](Label& label) { label.panel = panel; };
}

// The corners may come in any order, which lets the rear bumper's figure run from its axle towards
// -z.
Outline spanning(Vec2 from, Vec2 to) {
    return rectangle(abs(to - from), (from + to) / 2.f);
}

bool isLamp(Finish finish) {
    return finish == Finish::Headlamp || finish == Finish::BrakeLight;
}

// The constructor does all the work and `sheet` is the result. The car and the skin are held by
// reference, so they have to outlive the object.
class Layout {
public:
    Sheet sheet;

    // The steps build on each other. Points come before the faces that index them, and the screens
    // read plan distances from the points. The panels look at the finish of the windows to decide
    // what belongs to a door, and the features come after the panels because lamps change the
    // panel under them.
    Layout(const CarRecord& record, const BodySkin& skin, CarDetail detail)
        : car_(record), skin_(skin), lines_(skin.lines()), full_(detail == CarDetail::Full) {
        addPoints();
        addFaces();
        openArches();
        markScreens();
        markSideWindows();
        markPanels();
        for (const Feature& feature : car_.features)
            if (full_ || !feature.fine)
                markFeature(feature);
        // The bed is opened last, so that it also removes whatever was marked inside it. Its
        // figure starts at x = -1, beyond the centre line, so that no strip is left along the
        // middle.
        if (car_.bed)
            mark(BodyView::Top, spanning({-1, car_.bed->rear}, {car_.bed->halfWidth, car_.bed->front}),
                 coverWith(Finish::Open));
    }

private:
    void addPoints() {
        std::vector<Point> points;
        for (const BodySkin::Node& node : skin_.nodes())
            points.push_back({node.position, node.normal, -node.normal * panelThickness});
        // Fills in `uv` and `plan`, so it has to run before the points are copied into the sheet.
        unroll(points);
        for (int station = 0; station < skin_.stationCount(); ++station)
            for (int column = 0; column <= lines_.windowFoot; ++column) {
                Point& point = points[skin_.indexOf(station, column)];
                const float z = point.position.z;
                // The thickness grows from panel to door between 0.6 and 1 m from the nearer end
                // of the car. At 0.8 m the share is a half, and a flank point that faces straight
                // out gets 47.5 mm; at the foot of the windows the share is 0.35, which gives
                // about 39 mm.
                const float fromEnd = std::min(skin_.bounds().max.z - z, z - skin_.bounds().min.z);
                const float doorLike = inverseLerp(0.6f, 1, fromEnd) * (column < lines_.windowFoot ? 1 : 0.7f);
                point.inwards = lerp(point.inwards, -Axis::right * doorThickness, doorLike);
            }
        for (const Point& point : points)
            sheet.addPoint(point);
    }

    /// Measures along the grid's lines, to lay the skin flat.
    void unroll(std::vector<Point>& points) const {
        const auto at = [&](int station, int column) -> Point& { return points[skin_.indexOf(station, column)]; };
        Vec2 extent;
        for (int station = 0; station < skin_.stationCount(); ++station) {
            float along = 0;
            if (station > 0)
                along = at(station - 1, lines_.center).uv.x +
                        distance(skin_.at(station - 1, lines_.roofEdge), skin_.at(station, lines_.roofEdge));
            float round = 0;
            // Runs from the centre line down to the sill, since each length adds to that of the
            // column before it. Until the last loop, `uv` holds plain metres, which the next
            // station reads to continue `along`.
            for (int column = lines_.center; column >= 0; --column) {
                round +=
                    column < lines_.center ? distance(skin_.at(station, column), skin_.at(station, column + 1)) : 0;
                at(station, column).uv = {along, round};
            }
            // Plan x is zero at the roof's edge and grows towards the centre line. If the edge is
            // 0.6 m from the centre, the centre gets 0.6 and a point 0.3 m below the edge gets
            // -0.3.
            for (int column = 0; column <= lines_.center; ++column)
                at(station, column).plan = {at(station, lines_.roofEdge).uv.y - at(station, column).uv.y, along};
            extent = max(extent, Vec2(along, round));
        }
        // Scales by the longest extents found. The first station lands at u = 0.86 and the last at
        // 0.14, and the centre line lies at v = 0.5, where the mirrored half joins.
        for (Point& point : points)
            point.uv = {lerp(paintArea.max.x, paintArea.min.x, point.uv.x / extent.x),
                        lerp(paintArea.min.y, paintArea.max.y, point.uv.y / extent.y)};
    }

    /// The seams that follow the grid need no cutting: the hood, the top of the fenders and the sides of the boot lid.
    void addFaces() {
        for (const BodySkin::Cell& cell : skin_.cells()) {
            // The whole flank starts as fender, and markPanels later takes most of it away. The
            // boot lid begins at the first station at or behind its seam: with the seam at -1.5
            // and stations at -1.4 and -1.55, the cell that starts at -1.55 is the first of the
            // lid.
            Label label{zoneOf(cell)};
            const bool inboard = cell.column >= lines_.roofEdge;
            if (cell.station < skin_.cowlStation())
                label.panel = inboard ? Panel::Hood : Panel::Fender;
            else if (label.zone == Zone::Flank)
                label.panel = Panel::Fender;
            else if (inboard && car_.bootSeam && skin_.at(cell.station, lines_.center).z <= *car_.bootSeam)
                label.panel = Panel::BootLid;

            const auto [a, b, c, d] = cell.corners;
            sheet.addFace({{a, b, c}, label});
            sheet.addFace({{a, c, d}, label});
        }
    }

    Zone zoneOf(const BodySkin::Cell& cell) const {
        // A cell lies between its station and the next, so the caps are those that start before
        // the first station or at the last one.
        if (cell.station < 0)
            return Zone::NoseCap;
        if (cell.station + 1 == skin_.stationCount())
            return Zone::TailCap;
        if (cell.column < lines_.windowHead)
            return cell.column < lines_.windowFoot ? Zone::Flank : Zone::Window;
        return cell.column < lines_.roofEdge ? Zone::RoofEdge : Zone::Top;
    }

    void openArches() {
        const WheelLayout& wheels = car_.wheels;
        const auto arch = [&](float axle, float radius) {
            const int steps = full_ ? 24 : 9;
            // Both legs run down to y = -1, well under the sill, so that the arch is open at the
            // bottom. The half circle goes from front to rear.
            Outline figure{{axle + radius, -1}};
            for (int step = 0; step <= steps; ++step)
                figure.push_back(Vec2(axle, wheels.archHeight) +
                                 radius * Vec2(std::cos(pi * step / steps), std::sin(pi * step / steps)));
            figure.emplace_back(axle - radius, -1);
            return figure;
        };
        for (const float axle : wheels.axles) {
            if (full_ || wheels.lip != Finish::Paint)
                markSide(arch(axle, wheels.archRadius + wheels.lipWidth), onFlank, coverWith(wheels.lip, -lipHeight));
            markSide(arch(axle, wheels.archRadius), onFlank, coverWith(Finish::Open));
        }
    }

    void markScreens() {
        const float cowl = planDistance(skin_.cowlStation());
        // Replaces the whole label except for the zone, which takes this strip of 6 cm ahead of
        // the screen away from the hood.
        sheet.mark(spanning({-1, cowl - 0.06f}, {beyond, cowl}), inPlan, onTop, [](Label& label) {
            label = {label.zone, Panel::Body, Finish::Plastic, 0.012f};
        });
        markScreen(cowl, planDistanceAt(car_.glazing.screenTop), 0, [](Label& label) {
            label = {label.zone, Panel::Windscreen, Finish::Glass};
        });
        if (const std::optional<Vec2> screen = car_.glazing.rearScreen)
            markScreen(planDistanceAt(screen->x), planDistanceAt(screen->y), 0.07f, coverWith(Finish::Glass));
    }

    void markScreen(float from, float to, float cornerRadius, Change glaze) {
        // Starts at the roof's edge and runs past the centre line, so the corners that get rounded
        // on the car are those at the edge. At full detail the glass is laid over the black frame
        // and leaves 18 mm of it showing.
        const Outline frame = spanning({0, from}, {beyond, to});
        if (full_)
            sheet.mark(round(frame, cornerRadius), inPlan, onTop, coverWith(Finish::Black));
        sheet.mark(full_ ? round(grown(frame, -screenBorder), 0.05f) : frame, inPlan, onTop, glaze);
    }

    void markSideWindows() {
        const Outline opening = sideOpening();
        const auto onGlass = [](const Label& label, const Point&) {
            return label.zone == Zone::Window && label.finish == Finish::Glass;
        };
        if (full_) {
            // Three figures are laid over one another from large to small: the surround, the black
            // frame 13 mm further in and the glass 26 mm in. Drawn the other way round, the larger
            // ones would cover the glass.
            markSide(round(opening, 0.07f), onWindows, coverWith(car_.glazing.surround));
            markSide(round(grown(opening, -surroundWidth), 0.06f), onWindows, coverWith(Finish::Black));
        }
        markSide(full_ ? round(grown(opening, -surroundWidth - windowFrame), 0.05f) : opening, onWindows,
                 coverWith(Finish::Glass));
        for (const Glazing::Pillar& pillar : car_.glazing.pillars) {
            const Vec2 foot(pillar.footZ, skin_.onColumn(lines_.windowFoot, pillar.footZ).y);
            const Vec2 head(pillar.headZ, skin_.onColumn(lines_.windowHead, pillar.headZ).y);
            // The band is extended by its own length at both ends, so a pillar from 0.9 to 1.3 m
            // is drawn from 0.5 to 1.7 m. Accepting glass alone keeps it off the frame.
            markSide(band({2.f * foot - head, 2.f * head - foot}, pillar.width), onGlass, coverWith(Finish::Black));
        }
    }

    /// The outline of all the side windows together, as (z, y).
    Outline sideOpening() const {
        constexpr float clearance = 0.1f; // Keeps the sides long enough for the figure to be shrunk.
        const Glazing& glazing = car_.glazing;
        const auto at = [&](float z, float share) {
            return Vec2(z, lerp(skin_.onColumn(lines_.windowFoot, z).y, skin_.onColumn(lines_.windowHead, z).y, share));
        };
        const auto lineTo = [&](int column, float endZ) {
            Outline line;
            for (int station = 0; station < skin_.stationCount(); ++station)
                if (const Vec3 node = skin_.at(station, column);
                    node.z < glazing.sideFront - clearance && node.z > endZ + clearance)
                    line.emplace_back(node.z, node.y);
            return line;
        };

        // Goes up the front edge, back along the window heads, down the rear edge and forward
        // along the foot. This needs `sideRear` to be listed from the top down.
        Outline figure{at(glazing.sideFront, 0), at(glazing.sideFront, 1)};
        std::ranges::copy(lineTo(lines_.windowHead, glazing.sideRear.front().x), std::back_inserter(figure));
        for (const Vec2 point : glazing.sideRear)
            figure.push_back(at(point.x, point.y));
        std::ranges::reverse_copy(lineTo(lines_.windowFoot, glazing.sideRear.back().x), std::back_inserter(figure));
        return figure;
    }

    void markPanels() {
        const auto onDoor = [](const Label& label, const Point&) {
            return label.zone == Zone::Flank || (label.zone == Zone::Window && label.finish != Finish::Paint);
        };
        if (full_) {
            // Has to come before the doors, since it covers them as well and would give their
            // flanks back to the body.
            markSide(behindFender(), onFlank, giveTo(Panel::Body));
            for (std::size_t door = 0; door + 1 < car_.doorLines.size(); ++door)
                markSide(doorOutline(door), onDoor, giveTo(door == 0 ? Panel::FrontDoor : Panel::RearDoor));
        } else
            sheet.relabel([](Label& label) {
                // Without cut doors and fenders these areas belong to the body. The hood stays
                // separate at either detail.
                if (label.panel == Panel::Fender || label.panel == Panel::BootLid)
                    label.panel = Panel::Body;
            });

        markSide(spanning({car_.wheels.axles.front(), -1}, {beyond, car_.shape.nose.bumperTop}), anywhere,
                 giveTo(Panel::FrontBumper));
        markSide(spanning({car_.wheels.axles.back(), -1}, {-beyond, car_.shape.tail.bumperTop}), anywhere,
                 giveTo(Panel::BackBumper));
    }

    Outline seam(std::size_t index) const { return rounded(car_.doorLines[index], 0.16f, 5, Ends::Open); }

    Outline doorOutline(std::size_t door) const {
        Outline figure = seam(door);
        std::ranges::reverse_copy(seam(door + 1), std::back_inserter(figure));
        return figure;
    }

    /// The flank behind the first door seam, and the sill that reaches forward from there to the wheel.
    Outline behindFender() const {
        Outline figure = seam(0);
        const float axle = car_.wheels.axles.front();
        const float sillTop = figure.front().y;
        // Closes the figure far above, behind and below the car, then comes forward to the axle at
        // the height where the seam starts. What lies above that height and ahead of the seam
        // remains fender.
        figure.insert(figure.end(),
                      {{figure.back().x, beyond}, {-beyond, beyond}, {-beyond, -1}, {axle, -1}, {axle, sillTop}});
        return figure;
    }

    void markFeature(const Feature& feature) {
        Outline figure = feature.outline;
        // Points on the centre line are pushed across it, so that the corners there are rounded
        // beyond the half that is built. With a radius of 0.04 they move to x = -0.11, and the
        // figure meets its mirror image without a notch.
        if (feature.view != BodyView::Side)
            for (Vec2& point : figure)
                if (std::abs(point.x) < 0.003f)
                    point.x = -2.5f * feature.cornerRadius - 0.01f;

        // Lamps stay on the body when the panels round them are gone.
        const auto cover = [&](Finish finish, float depth) {
            return [=, &feature](Label& label) {
                coverWith(finish, depth)(label);
                // Tests the feature's own finish, so a lamp's border goes to the body with it.
                // Lamps on the boot lid stay there and move with the lid.
                if (isLamp(feature.finish) && label.panel != Panel::BootLid)
                    label.panel = Panel::Body;
            };
        };
        if (full_ && feature.borderWidth > 0)
            mark(feature.view, round(grown(figure, feature.borderWidth), feature.cornerRadius + feature.borderWidth),
                 cover(feature.border, 0));
        mark(feature.view, round(figure, feature.cornerRadius), cover(feature.finish, feature.depth));
    }

    void mark(BodyView view, const Outline& figure, Change change) {
        sheet.mark(
            figure, [&](const Point& point) { return skin_.project(view, point.position); },
            [&](const Label& label, const Point& point) {
                return label.finish != Finish::Open && skin_.shows(view, {point.position, point.normal});
            },
            change);
    }

    /// Straight through the car, whichever way its faces look.
    void markSide(const Outline& figure, Accepts accepts, Change change) {
        // The normals are not consulted, unlike in `mark`, so surfaces that face forwards or back
        // are caught too. The caller's test has to narrow this down.
        sheet.mark(
            figure, [](const Point& point) { return Vec2(point.position.z, point.position.y); },
            [&](const Label& label, const Point& point) {
                return label.finish != Finish::Open && accepts(label, point);
            },
            change);
    }

    Outline round(const Outline& figure, float radius) const { return rounded(figure, full_ ? radius : 0); }

    // Uses the skin's index on the sheet's points. This relies on the sheet keeping the first
    // points in the order of addPoints, even after the arches have been cut.
    float planDistance(int station) const { return sheet.points()[skin_.indexOf(station, lines_.center)].plan.y; }

    float planDistanceAt(float z) const {
        // Expects z to fall from station to station, and measures between the two stations on
        // either side of the given z.
        int station = 1;
        while (station + 1 < skin_.stationCount() && skin_.at(station, lines_.center).z > z)
            ++station;
        return lerp(planDistance(station - 1), planDistance(station),
                    inverseLerp(skin_.at(station - 1, lines_.center).z, skin_.at(station, lines_.center).z, z));
    }

    const CarRecord& car_;
    const BodySkin& skin_;
    const BodySkin::Lines& lines_;
    bool full_;
};

} // namespace

Sheet layOutBody(const CarRecord& record, const BodySkin& skin, CarDetail detail) {
    // The sheet is taken out of a temporary, so nothing that refers to the car or the skin through
    // the layout survives the call.
    return Layout(record, skin, detail).sheet;
}

} // namespace content
