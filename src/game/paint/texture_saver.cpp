/*
 * Turns pictures into PNG, then Base64 text for the preferences store, and back again on loading.
 * Saving a texture reads its pixels and passes them to the image version, so both share the check
 * for an empty picture.
 */
#include "game/paint/texture_saver.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/texture.hpp"
#include "engine/text/base64.hpp"

#include <fmt/format.h>

namespace game {

using namespace engine;

std::string TextureSaver::decalKey(int carId, int slot) {
    // The letter between the numbers keeps keys apart: car 1 in slot 11 gives decalPaint1s11, car
    // 11 in slot 1 gives decalPaint11s1.
    return fmt::format("decalPaint{}s{}", carId, slot);
}

std::string TextureSaver::previewKey(int carId, int slot) {
    return fmt::format("preview{}s{}", carId, slot);
}

bool TextureSaver::SaveRenderTextureToPreferences(const Texture& texture, const std::string& key) {
    return SaveImageToPreferences(texture.read(), key);
}

bool TextureSaver::SaveImageToPreferences(const Image& pixels, const std::string& key) {
    // A blank picture in its place would overwrite the livery saved before.
    if (pixels.empty()) {
        Log::error("The picture for key {} could not be read; the one saved before is kept", key);
        return false;
    }
    Preferences::setString(key, encodeBase64(encodePng(pixels)));
    Preferences::flush();
    return true;
}

std::shared_ptr<Texture> TextureSaver::LoadRenderTextureFromPreferences(const std::string& key, int, int) {
    if (!Preferences::has(key)) {
        Log::error("No saved RenderTexture found with key: {}", key);
        return nullptr;
    }
    const std::optional<std::string> bytes = decodeBase64(Preferences::getString(key));
    // Bad Base64 is turned into a failed result here, so it takes the same error path as a picture
    // that does not decode.
    Result<Image> image = bytes ? decodeImage(*bytes) : Failure{"it is not Base64"};
    if (!image) {
        Log::error("The saved picture under key {} cannot be read, and counts as missing: {}", key, image.error());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(std::move(*image));
    texture->mipmaps = false;
    return texture;
}

} // namespace game
