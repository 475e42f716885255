#pragma once

#include "engine/platform/image.hpp"
#include "engine/render/gl/handles.hpp"

#include <optional>

namespace engine::gl {

/// Somewhere to draw, with colour, depth and stencil.
class Surface {
public:
    /// Transparent black, and bound. Throws if the device cannot make it.
    Surface(Vec2i size, int samples);
    /// The window's own, which has no texture.
    static Surface ofWindow(Vec2i size) { return Surface(size); }
    /// The surface in `kept`, made anew unless it has this form already.
    static Surface& fit(std::optional<Surface>& kept, Vec2i size, int samples = 1);

    Vec2i size() const { return size_; }
    /// Shows what had been drawn by the last `resolve`.
    GLuint texture() const { return storage_->color; }

    /// For drawing on the whole of it.
    void bind() const;
    /// Clears colour, depth and stencil.
    void clear(Color color) const;
    /// Call after drawing. It changes the binding.
    void resolve() const;
    /// Scales its picture into another surface. Neither may be multisampled.
    void copyTo(const Surface& other) const;
    Image read() const;

private:
    struct Storage {
        TextureName color;
        Renderbuffer depth;
        Framebuffer resolved;
        Renderbuffer sampledColor; ///< This and `sampled` only with multisampling.
        Framebuffer sampled;
    };

    explicit Surface(Vec2i size) : size_(size) {}

    GLuint resolvedFramebuffer() const { return storage_ ? GLuint(storage_->resolved) : 0; }

    Vec2i size_;
    int samples_ = 1; ///< As asked for; the device may give fewer.
    std::optional<Storage> storage_;
};

} // namespace engine::gl
