/*
 * Makes framebuffers with their storage, and moves pictures between them and memory. A
 * multisampled surface is drawn in one framebuffer and shown from another, so drawing reaches the
 * texture, `copyTo` and `read` only through `resolve`; with one sample both are the same and
 * `resolve` does nothing. The window's surface has no storage and stands for framebuffer 0.
 * Copying and reading change the bindings, so `bind` must come before further drawing.
 */
#include "engine/render/gl/surface.hpp"

#include <fmt/core.h>

namespace engine::gl {
namespace {

// Asking for more samples than the device has is an error, hence the limit; 0 gives plain storage.
void attachBuffer(GLuint buffer, GLenum attachment, GLenum format, Vec2i size, int samples) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? std::min(samples, maxSamples) : 0, format, size.x,
                                     size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

void copy(GLuint from, Vec2i fromSize, GLuint to, Vec2i toSize) {
    // A blit obeys the scissor, which would cut the copy.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, fromSize.x, fromSize.y, 0, 0, toSize.x, toSize.y, GL_COLOR_BUFFER_BIT,
                      fromSize == toSize ? GL_NEAREST : GL_LINEAR);
}

} // namespace

Surface::Surface(Vec2i size, int samples) : size_(size), samples_(std::max(samples, 1)), storage_(std::in_place) {
    bindForEditing(storage_->color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, storage_->resolved);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, storage_->color, 0);
    if (samples_ > 1) {
        glBindFramebuffer(GL_FRAMEBUFFER, storage_->sampled);
        attachBuffer(storage_->sampledColor, GL_COLOR_ATTACHMENT0, GL_RGBA8, size, samples_);
    }
    // Goes to the framebuffer bound last: `sampled` with multisampling, otherwise `resolved`.
    attachBuffer(storage_->depth, GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, size, samples_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(fmt::format("Cannot make a surface of {}x{} pixels", size.x, size.y));
    clear(Color::clear);
    resolve();
    bind();
}

Surface& Surface::fit(std::optional<Surface>& kept, Vec2i size, int samples) {
    // `samples_` is at least 1, so a request for 0 is raised likewise; otherwise it would remake
    // the surface at every call.
    if (!kept || kept->size_ != size || kept->samples_ != std::max(samples, 1))
        kept.emplace(size, samples);
    return *kept;
}

void Surface::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 1 ? GLuint(storage_->sampled) : resolvedFramebuffer());
    glViewport(0, 0, size_.x, size_.y);
    glDisable(GL_SCISSOR_TEST);
}

void Surface::clear(Color color) const {
    bind();
    // `glClear` leaves depth as it was while the depth mask is off.
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Surface::resolve() const {
    if (samples_ > 1)
        copy(storage_->sampled, size_, storage_->resolved, size_);
}

void Surface::copyTo(const Surface& other) const {
    copy(resolvedFramebuffer(), size_, other.resolvedFramebuffer(), other.size_);
}

Image Surface::read() const {
    Image image(size_.x, size_.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer());
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

} // namespace engine::gl
