/*
 * Keeps a device texture or a surface for each texture's identity, and brings it up to date when
 * it is bound. `bind` sends changed texels, picks the surface's picture if there is one, renews
 * stale mipmaps and sets a sampler. Render textures are filled through `surfaceOf`, and
 * `finishDrawing` then makes the result visible to `bind`. Filtering lives in shared samplers, not
 * in the textures.
 */
#include "engine/render/gl/texture_store.hpp"

#include "engine/render/gl/device_name.hpp"
#include "engine/render/quality.hpp"
#include "engine/text/strings.hpp"

#include <GLES2/gl2ext.h>

namespace engine::gl {
namespace {

float anisotropyOf(Quality::Anisotropy setting) {
    return setting == Quality::Anisotropy::Off ? 1 : setting == Quality::Anisotropy::On ? 4 : 16;
}

} // namespace

TextureStore::TextureStore() {
    // Done in software, anisotropic filtering costs more than all the rest of a frame.
    if (contains(deviceText(GL_EXTENSIONS), "GL_EXT_texture_filter_anisotropic") && !isSoftwareDevice())
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
}

void TextureStore::bind(const Texture& texture, int unit) {
    Uploaded& uploaded = uploaded_[texture.identity()];
    if (!texture.image().empty())
        upload(texture, uploaded);
    // A render texture that nothing has drawn into is one transparent texel.
    else if (!uploaded.surface && uploaded.size == Vec2i(0))
        upload(Texture(1, 1), uploaded);

    // Comes after the upload, which binds a texture itself.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, uploaded.surface ? uploaded.surface->texture() : GLuint(uploaded.name));
    // The flag is touched only if mipmaps are wanted, so a texture that gets them switched on
    // later still has them made at its next binding.
    if (texture.mipmaps && !std::exchange(uploaded.mipmapsFresh, true))
        glGenerateMipmap(GL_TEXTURE_2D);
    glBindSampler(unit, samplerFor(texture));
}

void TextureStore::upload(const Texture& texture, Uploaded& uploaded) {
    const auto [from, to] = texture.takeChanges();
    const bool resized = std::exchange(uploaded.size, texture.size()) != texture.size();
    // An empty range of changes at the same size leaves nothing to send.
    if (!resized && from == to)
        return;
    uploaded.mipmapsFresh = false;
    bindForEditing(uploaded.name);
    const Image& image = texture.image();
    if (resized)
        return glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                            image.pixels.data());
    // The changed part lies within longer rows. For a change from (10, 20) to (30, 25) in an image
    // 256 wide, 20x5 texels are read from (10, 20) on, stepping 256 texels per row. The length
    // goes back to 0 because other uploads expect rows without gaps.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, image.width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, from.x, from.y, to.x - from.x, to.y - from.y, GL_RGBA, GL_UNSIGNED_BYTE,
                    &image.at(from.x, from.y));
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

GLuint TextureStore::samplerFor(const Texture& texture) {
    const Quality& quality = Quality::current();
    const bool linear = texture.filter == Texture::Filter::Linear;
    const GLint wrap = texture.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint enlarging = linear ? GL_LINEAR : GL_NEAREST;
    const GLint shrinking = !texture.mipmaps     ? enlarging
                            : !linear            ? GL_NEAREST_MIPMAP_NEAREST
                            : quality.isSimple() ? GL_LINEAR_MIPMAP_NEAREST
                                                 : GL_LINEAR_MIPMAP_LINEAR;
    // Without the extension the maximum stays 1, so the parameter below is never set on a device
    // that lacks it. With a maximum of 8, `On` gives 4 and the highest setting gives 8.
    const float anisotropy = texture.mipmaps && linear ? std::min(anisotropyOf(quality.anisotropy), maxAnisotropy_) : 1;

    // A sampler is set up once and then shared by all textures with the same key; a change of
    // quality leads to another key.
    const auto [place, isNew] = samplers_.try_emplace({wrap, shrinking, enlarging, anisotropy});
    const GLuint sampler = place->second;
    if (isNew) {
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, shrinking);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, enlarging);
        if (anisotropy > 1)
            glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    }
    return sampler;
}

const Surface& TextureStore::surfaceOf(const RenderTexture& texture) {
    return Surface::fit(uploaded_[texture.identity()].surface, texture.size(), texture.samples());
}

// Size and sample count must be as they were for the drawing, or `surfaceOf` makes a new, empty
// surface here.
void TextureStore::finishDrawing(const RenderTexture& texture) {
    surfaceOf(texture).resolve();
    uploaded_[texture.identity()].mipmapsFresh = false;
}

} // namespace engine::gl
