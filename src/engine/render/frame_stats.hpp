#pragma once

namespace engine {

struct DrawCount {
    int drawCalls = 0;
    int triangles = 0;

    DrawCount& operator+=(DrawCount other) {
        return *this = {drawCalls + other.drawCalls, triangles + other.triangles};
    }
};

/// What one frame drew, over all its cameras.
struct FrameStats {
    DrawCount scene; ///< The renderers in view.
    DrawCount shadows;
    DrawCount overlay;
};

} // namespace engine
