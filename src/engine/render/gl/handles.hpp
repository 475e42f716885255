#pragma once

#include <GLES3/gl3.h>

#include <utility>

namespace engine::gl {

/// Owns one GL object.
template <void (*Make)(GLsizei, GLuint*), void (*Free)(GLsizei, const GLuint*)>
class Handle {
public:
    Handle() { Make(1, &name_); }
    Handle(Handle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    Handle& operator=(Handle&& other) noexcept {
        std::swap(name_, other.name_);
        return *this;
    }
    ~Handle() { Free(1, &name_); }

    operator GLuint() const { return name_; }

private:
    GLuint name_ = 0;
};

using Buffer = Handle<glGenBuffers, glDeleteBuffers>;
using Framebuffer = Handle<glGenFramebuffers, glDeleteFramebuffers>;
using Renderbuffer = Handle<glGenRenderbuffers, glDeleteRenderbuffers>;
using Sampler = Handle<glGenSamplers, glDeleteSamplers>;
using TextureName = Handle<glGenTextures, glDeleteTextures>;
using VertexArray = Handle<glGenVertexArrays, glDeleteVertexArrays>;

/// What each texture unit is kept for.
enum TextureUnit { ScratchUnit, ShadowUnit, ReflectionUnit, NoiseUnit, FirstMaterialUnit };

/// Binds a texture in order to change it, where that disturbs no drawing.
inline void bindForEditing(GLuint texture, GLenum target = GL_TEXTURE_2D) {
    glActiveTexture(GL_TEXTURE0 + ScratchUnit);
    glBindTexture(target, texture);
}

} // namespace engine::gl
