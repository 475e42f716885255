#include "content/cars/body/pressing.hpp"

#include <array>
#include <map>

namespace content {

using namespace engine;

namespace {

using Label = Sheet::Label;

constexpr float seamHalfWidth = 0.0026f; ///< Metres.
constexpr float longestEdge = 0.165f;    ///< Metres; any longer and a dent looks folded.
constexpr Coat edgeCoat = matte(0x0C0C0D);
constexpr Coat undersideCoat = matte(0x2B2C2F);

constexpr Sheet::Tolerance outerTolerance{.longestEdge = 0.15f, .surface = 0.001f, .border = 0.0007f, .degrees = 1};
constexpr Sheet::Tolerance innerTolerance{.longestEdge = 0.3f, .surface = 0.007f, .border = 0.002f, .degrees = 150};
constexpr Sheet::Tolerance trafficTolerance{.longestEdge = 0.5f, .surface = 0.005f, .border = 0.004f, .degrees = 8};
constexpr Sheet::Tolerance distantTolerance{.longestEdge = 0.8f, .surface = 0.012f, .border = 0.01f, .degrees = 12};

bool isCap(Zone zone) {
    return zone == Zone::NoseCap || zone == Zone::TailCap;
}

bool isSeeThrough(Finish finish) {
    return finish == Finish::Open || finish == Finish::Glass;
}

/// Only the caps, which have UVs of their own, need to keep their borders.
void forgetZone(Label& label) {
    if (label.finish == Finish::Open)
        label = {.finish = Finish::Open};
    else if (!isCap(label.zone) || label.finish != Finish::Paint)
        label.zone = Zone::Flank;
}

/// Turns one sheet into meshes.
class Press {
public:
    Press(const Sheet& sheet, Panels& panels) : sheet_(sheet), panels_(panels) {
        for (const Sheet::Point& point : sheet.points())
            height_ = std::max(height_, point.position.y);
    }

    void openSeams() {
        forEachBorder([&](const Label& label, const Label* other, int from, int to) {
            if (!other || other->panel == label.panel || isSeeThrough(other->finish) || isSeeThrough(label.finish))
                return;
            const Vec3 along = normalized(sheet_.points()[to].position - sheet_.points()[from].position);
            for (const int point : {from, to})
                seamShifts_[{label.panel, point}] += cross(sheet_.points()[point].normal, along);
        });
    }

    void addOuterFaces() {
        for (const auto& [corners, label] : sheet_.faces())
            if (label.finish != Finish::Open)
                addFace(label, coatFor(label).surface, corners,
                        [&, &label = label](int point) { return outerVertex(label, point); });
    }

    /// Steps between features, and the turned edge round each panel and window.
    void addWalls() {
        Panels walls, gaps;
        // A step is a few millimetres high, narrower than a pixel but a few metres off. Lit as the face that it edges,
        // and not by its own normal, it cannot flash the sky's reflection along a trim's edge in dots.
        std::map<std::array<float, 3>, Vec3> stepNormals;
        const auto keyOf = [](Vec3 position) { return std::array{position.x, position.y, position.z}; };
        forEachBorder([&](const Label& label, const Label* other, int from, int to) {
            if (isSeeThrough(label.finish))
                return;
            const MeshBuilder::Vertex a = outerVertex(label, from), b = outerVertex(label, to);
            if (!other || isSeeThrough(other->finish))
                addWall(walls[label.panel], edgeCoat, a, b, innerPosition(from), innerPosition(to));
            else if (other->panel != label.panel)
                addGapWall(gaps[label.panel], a, b, underNeighbour(label, from), underNeighbour(label, to));
            else if (other->depth > label.depth) {
                const Vec3 belowA = outerVertex(*other, from).position, belowB = outerVertex(*other, to).position;
                addWall(walls[label.panel],
                        other->finish == Finish::Paint || label.depth < 0 ? coatFor(label) : edgeCoat, a, b, belowA,
                        belowB);
                for (const auto& [position, normal] :
                     {std::pair(a.position, a.normal), {belowA, a.normal}, {b.position, b.normal}, {belowB, b.normal}})
                    stepNormals.try_emplace(keyOf(position), normal);
            }
        });
        for (std::size_t panel = 0; panel < walls.halves.size(); ++panel) {
            MeshBuilder& smoothed = walls.halves[panel].smooth(50);
            for (MeshBuilder::Vertex& vertex : smoothed.vertices)
                if (const auto step = stepNormals.find(keyOf(vertex.position)); step != stepNormals.end())
                    vertex.normal = step->second;
            panels_.halves[panel].add(smoothed).add(gaps.halves[panel]);
        }
    }

    void addInnerFaces(const CabinLayout& cabin) {
        for (const auto& [corners, label] : sheet_.faces())
            if (!isSeeThrough(label.finish))
                addFace(label, Surface::Matte, {corners[0], corners[2], corners[1]}, [&, &label = label](int point) {
                    const Color color =
                        label.zone == Zone::Top && label.panel == Panel::Body ? cabin.lining : undersideCoat.color;
                    return MeshBuilder::Vertex{
                        innerPosition(point), -normalize(sheet_.points()[point].normal), {}, color};
                });
    }

private:
    /// Each edge of a face that has a different label, or none, beyond it; but not the centre line.
    void forEachBorder(FunctionRef<void(const Label&, const Label* other, int from, int to)> visit) const {
        for (const auto& [corners, label] : sheet_.faces())
            for (int i = 0; i < 3; ++i) {
                const int from = corners[i], to = corners[(i + 1) % 3];
                const Sheet::Face* other = sheet_.across(from, to);
                if (other ? other->label != label
                          : sheet_.points()[from].position.x + sheet_.points()[to].position.x > 0)
                    visit(label, other ? &other->label : nullptr, from, to);
            }
    }

    static Coat coatFor(const Label& label) {
        return label.panel == Panel::Windscreen ? Coat{Surface::Windscreen} : coatOf(label.finish);
    }

    void addFace(const Label& label, Surface surface, std::array<int, 3> corners,
                 FunctionRef<MeshBuilder::Vertex(int)> makeVertex) {
        MeshBuilder& mesh = panels_[label.panel];
        for (int& corner : corners) {
            auto& made = vertices_[corner];
            auto known = std::ranges::find(made, label, &std::pair<Label, int>::first);
            if (known == made.end())
                known = made.emplace(made.end(), label, mesh.addVertex(makeVertex(corner)));
            corner = known->second;
        }
        mesh.faces.push_back({corners, static_cast<int>(surface)});
    }

    static void addWall(MeshBuilder& mesh, Coat coat, MeshBuilder::Vertex a, MeshBuilder::Vertex b, Vec3 belowA,
                        Vec3 belowB) {
        a.color = b.color = coat.color;
        mesh.addQuad(mesh.addVertex(b), mesh.addVertex(a), mesh.addVertex({belowA, {}, a.uv, coat.color}),
                     mesh.addVertex({belowB, {}, b.uv, coat.color}), static_cast<int>(coat.surface));
    }

    /// A wall of the gap between two panels is shaded as if it faced out with the paint: it is nearly always seen
    /// edge on, where its own normal would take a bright reflection of the sky.
    static void addGapWall(MeshBuilder& mesh, MeshBuilder::Vertex a, MeshBuilder::Vertex b, Vec3 belowA, Vec3 belowB) {
        a.color = b.color = edgeCoat.color;
        mesh.addQuad(mesh.addVertex(b), mesh.addVertex(a), mesh.addVertex({belowA, a.normal, a.uv, edgeCoat.color}),
                     mesh.addVertex({belowB, b.normal, b.uv, edgeCoat.color}), static_cast<int>(edgeCoat.surface));
    }

    MeshBuilder::Vertex outerVertex(const Label& label, int index) const {
        const Sheet::Point& point = sheet_.points()[index];
        const Vec3 normal = normalize(point.normal);
        Vec3 position = point.position - normal * label.depth;
        const auto shift = seamShifts_.find({label.panel, index});
        if (shift != seamShifts_.end())
            position += normalized(shift->second) * seamHalfWidth;
        // The paint's alpha falls to 0 at the edge of a gap, where the paint darkens for about a pixel: a gap narrower
        // than a pixel then draws as an even line, not as dots where it happens to hold a pixel's centre.
        const bool atGap = shift != seamShifts_.end() && label.finish == Finish::Paint;
        if (point.position.x == 0)
            position.x = 0;
        // Little light gets to what is low and looks down.
        const float shade =
            1 - 0.4f * inverseLerp(0.45f * height_, 0, position.y) - 0.3f * inverseLerp(0, -0.6f, normal.y);
        return {position, normal, uvFor(label, point), (coatFor(label).color * shade).withAlpha(atGap ? 0 : 1)};
    }

    Vec3 innerPosition(int index) const { return sheet_.points()[index].position + sheet_.points()[index].inwards; }

    /// The foot of a seam's wall reaches past the middle of the gap, so that the walls of the two panels cross below
    /// the paint: panels that move apart by a hair, each on its own nodes and hinge, leave no crack to see through.
    Vec3 underNeighbour(const Label& label, int index) const {
        const auto shift = seamShifts_.find({label.panel, index});
        const Vec3 across = shift == seamShifts_.end() ? Vec3() : normalized(shift->second);
        return innerPosition(index) - across * (2 * seamHalfWidth);
    }

    Vec2 uvFor(const Label& label, const Sheet::Point& point) const {
        constexpr float capLength = 0.135f; // Of the UV square, beyond either end of the body's own area.
        constexpr float capUvPerMetre = 0.22f;
        const Vec3 position = point.position;
        if (label.finish == Finish::Grille)
            return {position.x - std::abs(position.z), position.y};
        if (label.finish == Finish::Glass)
            return {position.x + (point.normal.x > 0.6f ? position.z : 0), position.y};
        if (!isCap(label.zone))
            return point.uv;
        const float fromEdge = capLength * position.y / height_;
        return {label.zone == Zone::NoseCap ? 1 - fromEdge : fromEdge, 0.5f + position.x * capUvPerMetre};
    }

    const Sheet& sheet_;
    Panels& panels_;
    float height_ = 0;
    std::map<std::pair<Panel, int>, Vec3> seamShifts_;
    std::vector<std::vector<std::pair<Label, int>>> vertices_{sheet_.points().size()}; ///< Made so far at each point.
};

/// The same sheet as seen from inside, where only holes, glass and the roof lining show.
Sheet innerSheet(Sheet sheet) {
    sheet.relabel([](Label& label) {
        const bool lined = label.zone != Zone::Flank && !isCap(label.zone) && label.panel == Panel::Body;
        label = isSeeThrough(label.finish) ? Label{.finish = Finish::Open}
                                           : Label{lined ? Zone::Top : Zone::Flank, label.panel};
    });
    sheet.simplify(innerTolerance);
    return sheet;
}

} // namespace

Panels pressPanels(Sheet sheet, const CarRecord& record, CarDetail detail) {
    Panels panels;
    if (detail != CarDetail::Full) {
        sheet.relabel([](Label& label) {
            label.depth = 0;
            forgetZone(label);
        });
        sheet.simplify(detail == CarDetail::Traffic ? trafficTolerance : distantTolerance);
        Press(sheet, panels).addOuterFaces();
        return panels;
    }

    const Sheet inner = innerSheet(sheet);
    sheet.relabel([](Label& label) { forgetZone(label); });
    sheet.simplify(outerTolerance);
    Press outside(sheet, panels);
    outside.openSeams();
    outside.addOuterFaces();
    outside.addWalls();
    for (MeshBuilder& half : panels.halves)
        half.subdivide(longestEdge);
    Press(inner, panels).addInnerFaces(record.cabin);
    return panels;
}

MeshBuilder leftTwin(MeshBuilder right) {
    std::vector<Surface> surfaces(right.vertices.size(), Surface::Matte);
    for (const MeshBuilder::Face& face : right.faces)
        for (const int corner : face.corners)
            surfaces[corner] = static_cast<Surface>(face.slot);
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        Vec2& uv = right.vertices[i].uv;
        if (surfaces[i] == Surface::Paint)
            uv.y = 1 - uv.y;
        else if (surfaces[i] == Surface::SideGlass || surfaces[i] == Surface::Windscreen)
            uv.x = -uv.x;
    }
    right.scale({-1, 1, 1});
    return right;
}

} // namespace content
