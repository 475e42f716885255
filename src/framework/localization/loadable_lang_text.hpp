#pragma once

#include "framework/localization/localization_text.hpp"
#include "framework/scene_flow/loadables/loadable_object.hpp"
#include "framework/services/path_info.hpp"

#include <filesystem>

namespace qtx {

/// Fetches one language's table: from a `std::string` resource, or over https, once for each version of the game.
/// However that ends, it is reported once.
class LoadableLangText final : public LoadableObject {
public:
    using Language = Languages::Language;
    using LoadResult = engine::Delegate<std::shared_ptr<LocalizationText>, bool /*successfully*/, Language>;

    static constexpr std::string_view cacheFolder = "/CachedText/";

    /// A format other than JSON or XML is an error, and makes a load that does nothing.
    LoadableLangText(const PathInfo& path, TextFormat format, LoadResult onDone, Language targetLang);

    /// It cannot be measured, so it runs round once a second.
    float progress() const override;
    /// None if the folder cannot be made.
    static std::optional<std::filesystem::path> GetCachePath(std::string_view url);

private:
    engine::Routine GetInstruction() override;
    engine::Routine download();
    bool readCache();
    /// Fills `result` if there is a table in `content`. Throws if it is malformed.
    void parse(std::string_view content);
    void report() const { onDone(result, result != nullptr, targetLang); }

    TextFormat format;
    Language targetLang;
    LoadResult onDone;
    std::shared_ptr<LocalizationText> result;
};

} // namespace qtx
