/*
 * Converts between textures and image bytes, and keeps icons as PNG files at the path
 * `ConstSettings` gives for an alias. Loading an icon goes from alias to path to texture to
 * sprite, and comes out as null if a step yields nothing. File reads, writes and deletions run
 * inside `tryLogged`.
 */
#include "framework/utils/texture_2d_utils.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphics/sprite.hpp"
#include "framework/services/catched_exception.hpp"
#include "framework/services/const_settings.hpp"

namespace qtx::Texture2DUtils {

using namespace engine;

std::shared_ptr<Texture> Create(std::string_view bytes) {
    auto texture = std::make_shared<Texture>(*decodeImage(bytes));
    texture->mipmaps = false;
    return texture;
}

std::string EncodeToPNG(const Texture& texture) {
    return encodePng(texture.read());
}

std::string EncodeToJPG(const Texture& texture) {
    return encodeJpeg(texture.read());
}

std::shared_ptr<Texture> TryLoad(const std::filesystem::path& path) {
    // It stays null if the file is missing or cannot be read or decoded.
    std::shared_ptr<Texture> texture;
    if (Files::exists(path))
        tryLogged("Read texture", [&] { texture = Create(*Files::read(path)); });
    return texture;
}

std::shared_ptr<Sprite> TryLoadSprite(const std::filesystem::path& path) {
    if (!Files::exists(path))
        return nullptr;
    // The file exists, so null from `TryLoad` means that its content could not be loaded.
    if (std::shared_ptr<Texture> texture = TryLoad(path))
        return Sprite::from(std::move(texture));
    Log::error("Can't read content at {}", path.string());
    // Once the file is removed, later calls stop at the existence check until it is written anew.
    tryLogged("Delete corrupted cache", [&] { Files::remove(path).orThrow(); });
    return nullptr;
}

void CacheLikeIconFor(std::string_view alias, const Texture& icon) {
    if (const auto path = ConstSettings::GetStorageIconPath(alias))
        tryLogged("Save Icon.", [&] { Files::write(*path, EncodeToPNG(icon)).orThrow(); });
}

std::shared_ptr<Sprite> TryLoadIconFor(std::string_view alias) {
    const auto path = ConstSettings::GetStorageIconPath(alias);
    return path ? TryLoadSprite(*path) : nullptr;
}

} // namespace qtx::Texture2DUtils
