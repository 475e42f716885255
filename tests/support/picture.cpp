#include "support/picture.hpp"

#include "engine/platform/files.hpp"
#include "engine/platform/window.hpp"
#include "engine/ui/canvas_system.hpp"

namespace support {
namespace {

using namespace engine;

/// As a system made before the graphics, it outlives them.
struct OffscreenWindow final : System {
    Window window{{.size = {64, 64}, .offscreen = true}};
};

} // namespace

Graphics& startGraphics() {
    if (Graphics* running = Graphics::current())
        return *running;
    if (!Window::current())
        engineSystem<OffscreenWindow>();
    Graphics& graphics = Graphics::start();
    graphics.drawsEveryFrame = false;
    return graphics;
}

Image takePicture() {
    // Canvases make no triangles until the graphics run.
    if (!Graphics::current())
        engineSystem<CanvasSystem>().submit();
    return startGraphics().capture();
}

void savePicture(const std::filesystem::path& file) {
    Files::write(file, encodePng(takePicture())).orThrow();
}

Color32 colorAt(const Image& picture, float x, float y) {
    return picture.at(clampInt(floorToInt(x * picture.width), 0, picture.width - 1),
                      clampInt(floorToInt(y * picture.height), 0, picture.height - 1));
}

float brightnessAt(const Image& picture, float x, float y) {
    const Color color = colorAt(picture, x, y).toColor();
    return (color.r + color.g + color.b) / 3;
}

} // namespace support
