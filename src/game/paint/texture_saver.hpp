#pragma once

#include <memory>
#include <string>

namespace engine {
struct Image;
class Texture;
} // namespace engine

namespace game {

/// Keeps pictures of cars in the preferences store: each as a PNG in Base64, under a key of its own.
class TextureSaver {
public:
    /// The picture that a slot's body shows as its decal layer.
    static std::string decalKey(int carId, int slot);
    /// The slot's picture for the showcase.
    static std::string previewKey(int carId, int slot);

    /// Stores what the texture shows now, and flushes the store. If the texture cannot be read, the picture stored
    /// before stays, an error is logged, and it gives false.
    static bool SaveRenderTextureToPreferences(const engine::Texture& texture, const std::string& key);
    /// Likewise with what was read from one before; an empty picture is one that could not be read.
    static bool SaveImageToPreferences(const engine::Image& pixels, const std::string& key);
    /// The stored picture at its own size; `width` and `height` are what the caller expects. Null, with an error in the
    /// log, for a missing key and for a picture that cannot be decoded: a damaged one counts as missing.
    static std::shared_ptr<engine::Texture> LoadRenderTextureFromPreferences(const std::string& key, int width,
                                                                             int height);
};

} // namespace game
