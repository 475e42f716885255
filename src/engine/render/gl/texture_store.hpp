#pragma once

#include "engine/render/gl/asset_cache.hpp"
#include "engine/render/gl/surface.hpp"
#include "engine/render/texture.hpp"

#include <map>

namespace engine::gl {

/// The uploaded forms of textures, and the surfaces of render textures.
class TextureStore {
public:
    TextureStore();

    /// Uploads what has changed first.
    void bind(const Texture& texture, int unit);
    const Surface& surfaceOf(const RenderTexture& texture);
    /// Call after drawing into its surface.
    void finishDrawing(const RenderTexture& texture);

    void sweep() { uploaded_.sweep(); }

private:
    struct Uploaded {
        TextureName name;
        Vec2i size;
        std::optional<Surface> surface; ///< Of a render texture, in place of the two above.
        bool mipmapsFresh = false;
    };

    /// Wrap, smallest filter, largest filter and anisotropy.
    using SamplerKey = std::tuple<GLint, GLint, GLint, float>;

    void upload(const Texture& texture, Uploaded& uploaded);
    GLuint samplerFor(const Texture& texture);

    AssetCache<Uploaded> uploaded_;
    std::map<SamplerKey, Sampler> samplers_;
    float maxAnisotropy_ = 1;
};

} // namespace engine::gl
