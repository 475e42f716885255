#pragma once

#include "engine/core/system.hpp"
#include "engine/platform/image.hpp"
#include "engine/render/frame_stats.hpp"

namespace engine {

class Camera;
class Material;
class RenderTexture;
class Texture;

/// Draws the cameras and the overlay into the window each frame; the window's owner presents it. Until it is started,
/// meshes, materials and cameras are only data.
class Graphics final : public System {
public:
    bool drawsEveryFrame = true; ///< Off: the screen is drawn only by `capture`, as tests and tools prefer.

    /// There must be a `Window`, which must outlive the `Runtime`.
    static Graphics& start() { return engineSystem<Graphics>(); }
    /// Null until started.
    static Graphics* current() { return findEngineSystem<Graphics>(); }

    Graphics();
    ~Graphics() override;

    /// Draws the cameras as they are now, and the last frame's overlay, into an opaque picture of the screen's size.
    Image capture();
    /// Of the latest frame or capture.
    const FrameStats& stats() const { return stats_; }
    std::string deviceName() const;
    /// Whether the processor does the drawing, for want of a graphics card.
    bool isSoftware() const;
    /// Returns when all that has been asked for is drawn; for timing.
    void waitUntilDrawn() const;
    /// Different for every `Graphics` that has been started, so that what was made on an earlier device is not used.
    std::uint64_t serial() const { return serial_; }

private:
    friend class Camera;
    friend class RenderTexture;

    struct Passes;

    void draw() override;

    void render(const Camera& camera);
    void clear(const RenderTexture& target, Color color);
    void blit(const RenderTexture& target, const Texture* source, const Material& material);
    Image read(const RenderTexture& target);

    std::unique_ptr<Passes> passes_;
    FrameStats stats_;
    std::uint64_t serial_;
};

} // namespace engine
