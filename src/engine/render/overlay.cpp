/*
 * Gathers flat triangles into one vertex list and one index list, cut into batches of equal style.
 * `add` does the checking and merging, `addRect` feeds it two triangles, and `clear` empties all
 * three lists together, since batches and indices refer to places in the others.
 */
#include "engine/render/overlay.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace engine {

void Overlay::add(const OverlayStyle& style, std::span<const OverlayVertex> vertices, std::span<const int> indices) {
    if (indices.empty())
        return;
    // Runs before anything is stored, so a throw leaves the overlay as it was. `min` and `max`
    // need a non-empty range, hence the return above.
    if (indices.size() % 3 != 0 || std::ranges::min(indices) < 0 || std::ranges::max(indices) >= std::ssize(vertices))
        throw std::out_of_range("Overlay triangles need three indices each, which name vertices");
    // Only the last batch can grow, which keeps the drawing order: styles A, B, A make three
    // batches.
    if (batches_.empty() || batches_.back().style != style)
        batches_.push_back({style, static_cast<int>(indices_.size())});
    batches_.back().indexCount += static_cast<int>(indices.size());
    const int firstVertex = static_cast<int>(vertices_.size());
    // With 4 vertices already stored, indices 0, 1, 2 become 4, 5, 6.
    for (const int index : indices)
        indices_.push_back(firstVertex + index);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

void Overlay::addRect(const OverlayStyle& style, Rect rect, Color color, Rect uv) {
    const Color32 tint = Color32::from(color);
    const std::array<OverlayVertex, 4> corners{{{rect.min, uv.min, tint},
                                                {{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}, tint},
                                                {rect.max, uv.max, tint},
                                                {{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}, tint}}};
    add(style, corners, std::array{0, 1, 2, 0, 2, 3});
}

void Overlay::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

} // namespace engine
