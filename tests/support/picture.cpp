/*
 * Starts the renderer on demand, captures the screen as an image or PNG, and samples pixels from
 * the result. Captures go through takePicture, which calls startGraphics, so a test that takes no
 * picture runs without a renderer. The shot functions first ask shotsFolder and do nothing when it
 * is empty.
 */
#include "support/picture.hpp"

#include "engine/core/object.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/screen.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas_system.hpp"

#include <cstdlib>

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

std::optional<std::filesystem::path> shotsFolder() {
    const char* folder = std::getenv("DENTWORKS_SHOTS");
    // An empty value counts as unset, so it cannot become a path relative to the working folder.
    if (!folder || !*folder)
        return {};
    return folder;
}

void startGraphicsForShots() {
    if (shotsFolder())
        startGraphics();
}

void shootIfAsked(const std::string& name) {
    if (const auto folder = shotsFolder())
        savePicture(*folder / (name + ".png"));
}

void shootIfAsked(const std::string& name, Vec3 eye, Vec3 target) {
    if (!shotsFolder())
        return;
    Camera* camera = nullptr;
    // Looked up by name at each shot rather than kept in a static pointer, which would dangle once
    // the object is gone.
    if (Object* found = Object::findByName("Shot camera"))
        camera = found->get<Camera>();
    if (!camera) {
        camera = &Object::create("Shot camera").add<Camera>();
        camera->depth = 50;
    }
    // The two points must differ, since their difference is the direction of view.
    camera->transform().setPose({eye, lookRotation(target - eye)});
    shootIfAsked(name);
}

Color32 colorAt(const Image& picture, float x, float y) {
    // At a width of 1280, 0.5 gives column 640; 1 gives 1280, which the clamp brings back to 1279,
    // the last column.
    return picture.at(clampInt(floorToInt(x * picture.width), 0, picture.width - 1),
                      clampInt(floorToInt(y * picture.height), 0, picture.height - 1));
}

float brightnessAt(const Image& picture, float x, float y) {
    // A plain mean that ignores alpha: pure red gives a third.
    const Color color = colorAt(picture, x, y).toColor();
    return (color.r + color.g + color.b) / 3;
}

} // namespace support
