#pragma once

#include "engine/core/component.hpp"

namespace qtx {

/// Resizes the orthographic camera on its object for a screen of another shape than it was set up for, and then
/// removes itself.
class SmartAspectRatio : public engine::Component {
public:
    struct Aspect {
        int x = 16;
        int y = 9;
        float type = 0; ///< 0 keeps the picture's height, 2 its width, and 1 goes halfway.
    };

    int defaultAspectX = 16;
    int defaultAspectY = 9;
    /// The first that is no wider than the screen applies.
    std::vector<Aspect> aspects{{13, 6, 1},  {37, 18, 1}, {18, 9, 1}, {16, 9, 0},
                                {17, 10, 2}, {16, 10, 2}, {3, 2, 1},  {4, 3, 1}};

    static float SizeForAspect(float size, float cameraAspect, float type, float defaultRatio);

private:
    void onCreate() override;
};

} // namespace qtx
