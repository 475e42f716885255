#pragma once

#include "engine/platform/image.hpp"
#include "engine/render/identity.hpp"

#include <string>

namespace engine {

class Material;

/// A picture for drawing with, uploaded when changed. Row 0, and v = 0, are at the bottom.
class Texture {
public:
    enum class Wrap { Repeat, Clamp };
    enum class Filter { Nearest, Linear };

    /// Texels from `min` up to but without `max`.
    struct Region {
        Vec2i min;
        Vec2i max;
    };

    std::string name;
    Wrap wrap = Wrap::Repeat;
    Filter filter = Filter::Linear;
    bool mipmaps = true; ///< Smooth when drawn small. Turn it off for a texture that changes every frame.

    explicit Texture(Image image);
    Texture(int width, int height, Color fill = Color::clear);
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;
    virtual ~Texture() = default;

    int width() const { return size_.x; }
    int height() const { return size_.y; }
    Vec2i size() const { return size_; }

    /// The texels that were written from code; empty for a render texture.
    const Image& image() const { return image_; }
    /// Takes the image's size too.
    void setImage(Image image);
    // Coordinates outside the texture wrap or clamp.
    Color texel(int x, int y) const;
    void setTexel(int x, int y, Color color);
    /// Writes a block with its bottom-left texel at `corner`; what falls outside is dropped.
    void setTexels(Vec2i corner, const Image& block);
    /// For writing in place, as a painter does: the texels, of which those in `changed` count as written.
    Image& editImage(Region changed);

    /// A copy of what it shows now.
    virtual Image read() const { return image_; }

    /// For the graphics device: the texels written since it last asked.
    Region takeChanges() const { return std::exchange(changes_, {}); }
    const Identity& identity() const { return identity_; }

protected:
    /// Without texels of its own.
    explicit Texture(Vec2i size) : size_(max(size, 1)) {}

private:
    std::size_t indexOf(int x, int y) const;
    void noteChange(Region region);

    Vec2i size_;
    Image image_;
    mutable Region changes_;
    Identity identity_;
};

/// A texture that cameras and blits draw into. It starts transparent black, and stays so while no `Graphics` runs.
class RenderTexture final : public Texture {
public:
    /// `samples` above 1 smooths the edges of what cameras draw.
    RenderTexture(int width, int height, int samples = 1);

    int samples() const { return samples_; }

    void clear(Color color = Color::clear);
    /// Stretches `source` over the whole of it, replacing alpha too.
    void blit(const Texture& source);
    /// Draws a rectangle over the whole of it with the material's shader and blending. `source`, if any, stands in for
    /// the material's "_MainTex".
    void blit(const Texture* source, const Material& material);
    /// Waits for the drawing to finish: not for each frame.
    Image read() const override;

private:
    int samples_;
};

} // namespace engine
