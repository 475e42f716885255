#pragma once

#include "engine/render/gl/device.hpp"

namespace engine::gl {

class Lamps;

/// Collects the surfaces of one pass, and draws them in a good order and in as few calls as it can.
class DrawQueue {
public:
    /// Surfaces that agree in all this can be instances of one draw.
    struct Kind {
        int order = 0;
        const Material* material = nullptr;
        const Texture* mainTexture = nullptr; ///< Stands in for the material's.
        const Mesh* mesh = nullptr;
        int subMesh = 0;
        std::uint32_t lamps = 0;
        Features features;
        bool mirrored = false;
        bool reflects = true;

        auto operator<=>(const Kind&) const = default;
    };

    void add(const Kind& kind, const Instance& instance, float distance);
    void clear();

    // Both empty the queue.
    /// Near things first, so that what they hide is never shaded.
    DrawCount drawOpaque(Device& device, const Lamps* lamps);
    /// Far things first; equally far ones as they were added.
    DrawCount drawBlended(Device& device, const Lamps* lamps);

private:
    struct Item {
        Kind kind;
        float distance = 0;
        int instance = 0; ///< Its place in `added_`.
    };

    void findRuns();
    DrawCount drawRuns(Device& device, const Lamps* lamps);

    std::vector<Item> items_;
    std::vector<Instance> added_;
    std::vector<Instance> sorted_;
    std::vector<Range> runs_; ///< Of items that are one draw.
};

} // namespace engine::gl
