/*
 * Keeps one shared record of the window, the display and the game's requests. The setters bring
 * sizes up to at least one pixel, which the divisions for the aspect and the resolution scale rely
 * on.
 */
#include "engine/platform/screen.hpp"

#include "engine/core/system.hpp"

#include <algorithm>

namespace engine {
namespace {

struct ScreenState : System {
    Vec2i size = Screen::defaultSize;
    Vec2i displaySize = Screen::defaultSize;
    float dpi = 96;
    Vec2 leftBottomMargin;
    Vec2 rightTopMargin;
    float resolutionScale = 1;
    ScreenSettings settings;
};

ScreenState& state() {
    return engineSystem<ScreenState>();
}

} // namespace

Vec2i Screen::size() {
    return state().size;
}

Rect Screen::safeArea() {
    // The second value is a corner, not a size: 1280x720 with 20 pixels hidden at the top ends at
    // (1280, 700).
    return {state().leftBottomMargin, Vec2(size()) - state().rightTopMargin};
}

float Screen::dpi() {
    return state().dpi;
}

Orientation Screen::orientation() {
    // A square counts as landscape; the two reversed orientations are not reported.
    return width() >= height() ? Orientation::LandscapeLeft : Orientation::Portrait;
}

Vec2i Screen::displaySize() {
    return state().displaySize;
}

ScreenSettings& Screen::settings() {
    return state().settings;
}

void Screen::requestResolution(Vec2i resolution) {
    constexpr float coarsest = 0.25f;
    const auto shortSide = [](Vec2i size) { return static_cast<float>(std::min(size.x, size.y)); };
    // Comparing short sides makes orientation irrelevant: asking for 1280x720 on a 2560x1440
    // display gives 720 / 1440 = 0.5. The result is not worked out again when the display changes.
    state().resolutionScale = std::clamp(shortSide(resolution) / shortSide(displaySize()), coarsest, 1.f);
}

float Screen::resolutionScale() {
    return state().resolutionScale;
}

void Screen::setSize(Vec2i size) {
    state().size = max(size, 1);
}

void Screen::setDisplay(Vec2i size, float dpi) {
    state().displaySize = max(size, 1);
    state().dpi = dpi;
}

void Screen::setUnsafeMargins(Vec2 leftBottom, Vec2 rightTop) {
    state().leftBottomMargin = leftBottom;
    state().rightTopMargin = rightTop;
}

} // namespace engine
