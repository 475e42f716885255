/*
 * Turns the surfaces added for a pass into as few instanced draws as their order allows. Both ways
 * of drawing sort items_, have findRuns group equal neighbours and copy their instances in that
 * order, and let drawRuns draw the groups. A run's numbers index items_ and sorted_ alike, so
 * items_ must not be reordered after findRuns.
 */
#include "engine/render/gl/draw_queue.hpp"

#include "engine/render/gl/lamps.hpp"

namespace engine::gl {

void DrawQueue::add(const Kind& kind, const Instance& instance, float distance) {
    // A NaN would break the sorting.
    items_.push_back({kind, std::isnan(distance) ? 0 : distance, static_cast<int>(added_.size())});
    added_.push_back(instance);
}

DrawCount DrawQueue::drawOpaque(Device& device, const Lamps* lamps) {
    std::ranges::sort(items_, {}, [](const Item& item) { return std::tie(item.kind, item.distance, item.instance); });
    findRuns();
    // Whole runs move here, so each draw takes its place by its nearest surface.
    std::ranges::sort(runs_, {}, [this](Range run) {
        const Item& nearest = items_[run.first];
        return std::tie(nearest.kind.order, nearest.distance, nearest.instance);
    });
    return drawRuns(device, lamps);
}

DrawCount DrawQueue::drawBlended(Device& device, const Lamps* lamps) {
    // The kind isn't sorted by, so only chance neighbours merge: kinds A, A, B, A make three
    // draws.
    std::ranges::sort(items_, {},
                      [](const Item& item) { return std::tuple(item.kind.order, -item.distance, item.instance); });
    findRuns();
    return drawRuns(device, lamps);
}

void DrawQueue::findRuns() {
    runs_.clear();
    sorted_.clear();
    for (int i = 0; i < std::ssize(items_); ++i) {
        if (i == 0 || items_[i].kind != items_[i - 1].kind)
            runs_.push_back({i, 0});
        ++runs_.back().count;
        sorted_.push_back(added_[items_[i].instance]);
    }
}

DrawCount DrawQueue::drawRuns(Device& device, const Lamps* lamps) {
    device.drawn = {};
    device.setInstances(sorted_);
    for (const Range run : runs_) {
        const Kind& kind = items_[run.first].kind;
        const Program* program = device.setMaterial(*kind.material, kind.features, kind.mainTexture);
        if (!program)
            continue;
        glUniform1f(program->reflectionShare, kind.reflects);
        // The pointer may be null as long as no kind has lamp bits.
        if (kind.lamps != 0)
            lamps->send(kind.lamps, *program);
        device.setState(kind.material->state, kind.mirrored);
        const std::span<const int> indices = kind.mesh->triangles(kind.subMesh);
        // The submesh's indices lie within the mesh's whole list, so the difference of the
        // pointers is its first index.
        const auto first = static_cast<int>(indices.data() - kind.mesh->triangles().data());
        device.draw(*kind.mesh, {first, static_cast<int>(indices.size())}, run);
    }
    clear();
    return device.drawn;
}

void DrawQueue::clear() {
    items_.clear();
    added_.clear();
}

} // namespace engine::gl
