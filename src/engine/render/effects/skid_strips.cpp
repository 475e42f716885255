/*
 * Turns tyre contacts into a ring of quads in one mesh. A contact far enough from the mark before
 * it takes the next slot, with a quad leading back to that mark, and then the slots next due for
 * reuse lose some alpha. One slot number serves both the mark list and the vertex arrays, so the
 * two must grow and be emptied together.
 */
#include "engine/render/effects/skid_strips.hpp"

#include "engine/render/effects/effect_materials.hpp"

namespace engine {
namespace {

constexpr float lift = 0.015f;        ///< Metres above the ground.
constexpr float shortestStep = 0.25f; ///< Metres between two marks.
constexpr float longestStep = 8;      ///< Metres; any further and the car has been put somewhere else.
constexpr int fadingShare = 32;       ///< The oldest one in so many is fading.

} // namespace

SkidStrips::SkidStrips(int capacity) : capacity_(std::max(capacity, 1)) {
    castsShadows = false;
}

void SkidStrips::onCreate() {
    if (materials().empty())
        setMaterial(engineSystem<EffectMaterials>().rubber);
}

int SkidStrips::addMark(Vec3 point, Vec3 normal, float opacity, float width, int previous) {
    if (!isFinite(point) || !isFinite(normal))
        return noMark;
    Mark mark{.center = point + normal * lift};
    Mark from = mark;
    // Only the last `capacity_` marks since the last clear still hold their slots. An older
    // number, like `noMark`, begins a new strip.
    if (previous >= std::max(firstMark_, nextMark_ - capacity_) && previous < nextMark_) {
        const Mark& last = marks_[slotOf(previous - firstMark_)];
        const Vec3 step = mark.center - last.center;
        if (length(step) < shortestStep)
            return previous;
        if (length(step) <= longestStep) {
            mark.edge = normalized(cross(step, normal)) * (width / 2);
            mark.opacity = clamp01(opacity);
            // Copied, because the oldest mark that can be continued sits in the very slot
            // overwritten below.
            from = last;
            // A tyre that turns back must not twist its strip.
            if (from.edge && dot(*from.edge, *mark.edge) < 0)
                mark.edge = -*mark.edge;
        }
    }
    const int slot = slotOf(nextMark_ - firstMark_);
    marks_.resize(std::max<std::size_t>(marks_.size(), slot + 1));
    marks_[slot] = mark;
    writeQuad(slot, from, mark);
    ++nextMark_;
    fadeOldest();
    return nextMark_ - 1;
}

void SkidStrips::writeQuad(int slot, const Mark& from, const Mark& to) {
    const int first = slot * 4;
    if (first == mesh_.vertexCount()) {
        mesh_.editVertices().resize(first + 4);
        mesh_.editColors().resize(first + 4);
        std::ranges::copy(cornersOf(wholeTexture), std::back_inserter(mesh_.editUvs()));
    }
    const Vec3 toEdge = to.edge.value_or(Vec3(0));
    // The first mark of a strip borrows the new heading, so the strip starts at full width. That
    // mark's own quad has no edge at either end and covers nothing.
    const Vec3 fromEdge = from.edge.value_or(toEdge);
    std::ranges::copy(Quad{from.center - fromEdge, from.center + fromEdge, to.center + toEdge, to.center - toEdge},
                      mesh_.editVertices().begin() + first);
    for (int corner = 0; corner < 4; ++corner)
        mesh_.editColors()[first + corner] = Color32::from(Color::white.withAlpha((corner < 2 ? from : to).opacity));
}

void SkidStrips::fadeOldest() {
    const int fading = capacity_ / fadingShare;
    std::vector<Color32>& colors = mesh_.editColors();
    for (int turn = 0; turn < fading; ++turn) {
        const int first = slotOf(nextMark_ - firstMark_ + turn) * 4;
        // The factors multiply up as a slot nears reuse: with a capacity of 2048, 64 slots fade,
        // and 64/65, 63/64 and so on down to 1/2 leave about 1/65 of the alpha.
        for (int i = first; i < std::min(first + 4, mesh_.vertexCount()); ++i)
            colors[i].a = static_cast<std::uint8_t>(colors[i].a * (turn + 1) / (turn + 2));
    }
}

void SkidStrips::clear() {
    firstMark_ = nextMark_;
    marks_.clear();
    mesh_.clear();
}

Renderer::Geometry SkidStrips::geometry(const View&) {
    // Three slots make 12 vertices and 6 triangles. Reused slots keep their indices, so this runs
    // only after the mesh has grown or been cleared.
    if (mesh_.triangleCount() != mesh_.vertexCount() / 2) {
        std::vector<int> indices;
        indices.reserve(marks_.size() * 6);
        for (int first = 0; first < mesh_.vertexCount(); first += 4)
            indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        mesh_.setTriangles(indices);
    }
    return {marks_.empty() ? nullptr : &mesh_};
}

} // namespace engine
