/*
 * Runs a frame from the cameras to the finished screen, and serves drawing into render textures on
 * request. A frame updates the sky light, draws the cameras with targets, then the others, and
 * lastly the overlay. The same path serves the window and `capture`, which differ in the surface
 * and in whether reflections may lag. Whatever draws into a render texture ends with
 * `finishDrawing`, so that its texture shows the result.
 */
#include "engine/render/graphics.hpp"

#include "engine/core/time.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl/camera_pass.hpp"
#include "engine/render/gl/device_name.hpp"
#include "engine/render/gl/overlay_pass.hpp"

namespace engine {

using gl::SkyLight;
using gl::Surface;

// The device is declared first because the passes are built on it and must be destroyed before it.
struct Graphics::Passes {
    gl::Device device;
    SkyLight skyLight{device};
    gl::CameraPass cameraPass{device, skyLight};
    gl::OverlayPass overlayPass{device};
    std::optional<Surface> scene; ///< Where the cameras draw when they are scaled or multisampled.
    std::optional<Surface> captured;

    FrameStats drawFrame(const Surface& screen, SkyLight::Refresh refresh) {
        FrameStats stats;
        std::vector<Camera*> cameras = Camera::all();
        // Targets come before the screen, so that what the screen's cameras show of them is from
        // this frame.
        if (!cameras.empty())
            skyLight.update(refresh);
        // A target that the device cannot make must not take the screen with it.
        for (Camera* camera : cameras)
            if (camera->target)
                camera->guard([&] { drawIntoTarget(*camera, stats); });
        std::erase_if(cameras, [](const Camera* camera) { return camera->target != nullptr; });

        // Needed even without cameras, as the overlay is drawn over it.
        screen.clear(Color::black);
        if (!cameras.empty())
            drawScene(cameras, screen, stats);
        // Drawn after the scene has been scaled, so the overlay keeps the screen's full
        // resolution.
        if (const Overlay* overlay = findEngineSystem<Overlay>())
            stats.overlay = overlayPass.draw(*overlay, screen);
        return stats;
    }

    void drawIntoTarget(const Camera& camera, FrameStats& stats) {
        cameraPass.draw(camera, device.textures.surfaceOf(*camera.target), stats);
        device.textures.finishDrawing(*camera.target);
    }

    void drawScene(std::span<Camera* const> cameras, const Surface& screen, FrameStats& stats) {
        const Quality& quality = Quality::current();
        // At 1920x1080 a product of 0.5 gives a scene of 960x540, stretched over the screen
        // afterwards; a product of 3 is held to 2. The lower bound of 1 keeps a tiny screen from
        // rounding to no pixels.
        const float scale = clamp(quality.renderScale * Screen::resolutionScale(), 0.25f, 2);
        const Vec2i size = max(Vec2i(round(Vec2(screen.size()) * scale)), 1);
        const bool isDirect = size == screen.size() && quality.samples <= 1;
        // Frees the memory of a scene surface that is no longer needed.
        if (isDirect)
            scene.reset();
        else
            Surface::fit(scene, size, quality.samples).clear(Color::black);

        for (const Camera* camera : cameras)
            cameraPass.draw(*camera, isDirect ? screen : *scene, stats);
        if (!isDirect) {
            // `copyTo` reads the resolved picture, so this must come first.
            scene->resolve();
            scene->copyTo(screen);
        }
    }
};

Graphics::Graphics() {
    // Counts from 1 across all instances, so 0 is never a serial.
    static std::uint64_t started = 0;
    serial_ = ++started;
    if (!Window::current())
        throw std::logic_error("Graphics need a window");
    passes_ = std::make_unique<Passes>();
}

// Stands here because destroying `passes_` needs the complete `Passes`.
Graphics::~Graphics() = default;

void Graphics::draw() {
    passes_->device.sweep();
    if (drawsEveryFrame && !Window::current()->isMinimized())
        stats_ = passes_->drawFrame(Surface::ofWindow(Screen::size()), SkyLight::Refresh::Eventually);
}

Image Graphics::capture() {
    // Has one sample, so `read` needs no `resolve`; any multisampling happens in `scene`.
    const Surface& surface = Surface::fit(passes_->captured, Screen::size());
    stats_ = passes_->drawFrame(surface, SkyLight::Refresh::Now);
    Image picture = surface.read();
    // Blending can leave the alpha below 255.
    for (Color32& pixel : picture.pixels)
        pixel.a = 255;
    return picture;
}

std::string Graphics::deviceName() const {
    return std::string(gl::deviceText(GL_RENDERER));
}

bool Graphics::isSoftware() const {
    return gl::isSoftwareDevice();
}

void Graphics::waitUntilDrawn() const {
    glFinish();
}

// The camera must have a target. Its counts are dropped, so `stats` still tells of the last frame
// or capture.
void Graphics::render(const Camera& camera) {
    FrameStats uncounted;
    passes_->skyLight.update(SkyLight::Refresh::Now);
    passes_->drawIntoTarget(camera, uncounted);
}

void Graphics::clear(const RenderTexture& target, Color color) {
    passes_->device.textures.surfaceOf(target).clear(color);
    passes_->device.textures.finishDrawing(target);
}

void Graphics::blit(const RenderTexture& target, const Texture* source, const Material& material) {
    gl::Device& device = passes_->device;
    // Not cleared, so a blending material mixes with what the target held.
    device.textures.surfaceOf(target).bind();
    device.setFrame({.time = static_cast<float>(Time::now())});
    device.drawCover(material, {.blend = material.state.blend, .depthTest = false}, {}, source);
    device.textures.finishDrawing(target);
}

// A target that was never drawn into gets its surface here and reads as transparent black.
Image Graphics::read(const RenderTexture& target) {
    return passes_->device.textures.surfaceOf(target).read();
}

} // namespace engine
