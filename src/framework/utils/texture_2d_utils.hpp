#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class Texture;
struct Sprite;
} // namespace engine

/// Pictures in files, and the cache of other applications' icons. What cannot be loaded is null.
namespace qtx::Texture2DUtils {

/// From the bytes of a PNG or JPEG file; throws if they are neither.
std::shared_ptr<engine::Texture> Create(std::string_view bytes);
std::string EncodeToPNG(const engine::Texture& texture);
std::string EncodeToJPG(const engine::Texture& texture);

/// A missing file is no error.
std::shared_ptr<engine::Texture> TryLoad(const std::filesystem::path& path);
/// For cached files: one that cannot be read is deleted.
std::shared_ptr<engine::Sprite> TryLoadSprite(const std::filesystem::path& path);

void CacheLikeIconFor(std::string_view alias, const engine::Texture& icon);
std::shared_ptr<engine::Sprite> TryLoadIconFor(std::string_view alias);

} // namespace qtx::Texture2DUtils
