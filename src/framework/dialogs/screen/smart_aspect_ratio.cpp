/*
 * Adjusts the camera's size once, on creation, if the screen's ratio is not the designed one. The
 * first entry that is no wider than the screen wins, so wider entries must come before narrower
 * ones.
 */
#include "framework/dialogs/screen/smart_aspect_ratio.hpp"

#include "engine/core/object.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"

namespace qtx {

using namespace engine;

float SmartAspectRatio::SizeForAspect(float size, float cameraAspect, float type, float defaultRatio) {
    // Type 0 leaves the size alone and type 2 keeps the designed width, with other values in
    // between. For size 5, default ratio 1.5 and camera aspect 2, type 2 gives 3.75 and type 1
    // about 4.29.
    return size * defaultRatio / ((defaultRatio - cameraAspect) * (1 - type * 0.5f) + cameraAspect);
}

void SmartAspectRatio::onCreate() {
    const bool isLandscape = Screen::height() < Screen::width();
    const float screenRatio = isLandscape ? Screen::aspect() : 1 / Screen::aspect();
    const Vec2 designed(defaultAspectX, defaultAspectY);
    const float defaultRatio = isLandscape ? designed.x / designed.y : designed.y / designed.x;
    if (approximately(screenRatio, defaultRatio))
        return;

    // The screen's ratio is rounded and the entries' are cut, so that a screen a few pixels short still matches.
    const int hundredths = roundToInt(screenRatio * 100);
    const auto chosen = std::ranges::find_if(aspects, [hundredths](const Aspect& aspect) {
        return aspect.y > 0 && aspect.x * 100 / aspect.y <= hundredths;
    });
    if (chosen != aspects.end() && chosen->type != 0) {
        Camera& camera = object().require<Camera>();
        camera.orthographicSize = SizeForAspect(camera.orthographicSize, camera.aspect(), chosen->type, defaultRatio);
    }
    destroy();
}

} // namespace qtx
