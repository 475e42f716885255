/*
 * Loads one language's text table and reports when the attempt is over. An identifier that is no
 * URL is read from the resources; for a URL the cached file is tried first and then a download.
 * Each way ends in `parse`, which fills `result`, and a non-null `result` is what counts as
 * success for the cache.
 */
#include "framework/localization/loadable_lang_text.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/http.hpp"
#include "framework/localization/localization_manager.hpp"
#include "framework/services/qtx_debug.hpp"

#include <cmath>

namespace qtx {

using namespace engine;

namespace {

bool isSupported(TextFormat format) {
    return !LocalizationManager::FileExtension(format).empty();
}

} // namespace

LoadableLangText::LoadableLangText(const PathInfo& path, TextFormat format, LoadResult onDone, Language targetLang)
    : LoadableObject(path.PathResource(targetLang, true, false)), format(format), targetLang(targetLang),
      onDone(std::move(onDone)) {
    if (!isSupported(format))
        QTXDebugExtensions::Error(QTXDebug::Localization,
                                  "LoadableLangText are not supported text format " + nameOf(format));
}

float LoadableLangText::progress() const {
    // Shows activity, not the share loaded: it climbs from 0 towards 1 each second and starts
    // again, so 12.25 seconds give 0.25.
    return static_cast<float>(std::fmod(Time::now(), 1));
}

Routine LoadableLangText::GetInstruction() {
    if (!isSupported(format))
        co_return;
    if (!IsValidURL()) {
        tryLogged("LoadableLangText: could not read resources " + identifier() + "\n", [this] {
            // A missing resource leaves `result` as it was, and `report` is still called.
            if (const auto content = Resources::load<std::string>(identifier()))
                parse(*content);
        });
        report();
    } else if (readCache()) {
        report();
    } else {
        co_await download();
    }
}

Routine LoadableLangText::download() {
    const auto request = Http::get(identifier().append(LocalizationManager::FileExtension(format)));
    while (!request->done)
        co_await nextFrame();

    // The reference stays valid across the wait below, because `request` lives in the coroutine's
    // frame.
    const HttpResponse& response = request->response;
    if (response.succeeded())
        tryLogged("LoadableLangText: could not read " + request->url, [&] { parse(response.body); });
    else
        QTXDebugExtensions::Warning(QTXDebug::Localization,
                                    "LoadableLangText: could not download " + request->url + ": " + response.error);
    // Reported before the file is written, so listeners get the text without waiting for the disk.
    report();

    co_await nextFrame();
    // Only content that parsed is cached. `value()` throws inside the guard if there is no cache
    // folder.
    if (result)
        tryLogged("LoadableLangText: Write cache error:",
                  [&] { Files::write(GetCachePath(identifier()).value(), response.body).orThrow(); });
}

bool LoadableLangText::readCache() {
    const auto file = GetCachePath(identifier());
    if (!file || !Files::exists(*file))
        return false;
    tryLogged("LoadableLangText: Read cache error:", [&] { parse(*Files::read(*file)); });
    // A file that gives no table is deleted, so that it is not met again, and the false returned
    // sends `GetInstruction` on to the download.
    if (!result)
        tryLogged("LoadableLangText: Delete cache error:", [&] { Files::remove(*file).orThrow(); });
    return result != nullptr;
}

void LoadableLangText::parse(std::string_view content) {
    LocalizationText::TryParse(content, format, result, nameOf(targetLang));
}

std::optional<std::filesystem::path> LoadableLangText::GetCachePath(std::string_view url) {
    const std::filesystem::path folder = Files::cacheFolder().concat(cacheFolder);
    if (!tryLogged("LoadableLangText", [&] { Files::createFolder(folder).orThrow(); }))
        return std::nullopt;
    // Takes what follows the last slash; without a slash `npos + 1` is 0 and the whole string is
    // used. A name ending in /en with version 1.2 gives en1.2.t, so another version of the game
    // does not read this file.
    const std::string fileName(url.substr(url.rfind('/') + 1));
    return folder / (fileName + Device::info().applicationVersion + ".t");
}

} // namespace qtx
