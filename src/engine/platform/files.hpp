#pragma once

#include "engine/core/result.hpp"

#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

/// The game's folders, and whole files in them. A file's bytes are held in a string. The data and cache folders belong
/// to the running engine; all the rest works without one, on any thread.
class Files {
public:
    using Path = std::filesystem::path;

    static constexpr std::size_t defaultSizeLimit = 256 << 20; ///< Bytes.

    /// Holds what the player would miss. Throws if none has been set.
    static const Path& dataFolder();
    /// Holds what can be made or fetched again.
    static Path cacheFolder();
    /// Makes the folder and its cache if need be, and fails if it cannot be written.
    static Result<> setDataFolder(const Path& folder);
    /// Where this user's applications are expected to keep their data; empty if the system does not say.
    static Path usualDataFolder(std::string_view application);

    /// "assets" beside the program or one folder above it, whatever the working directory.
    static const Path& assetFolder();
    /// `name` is relative to the asset folder: "shaders/lit.frag".
    static Result<std::string> readAsset(std::string_view name);

    /// Where the system keeps its fonts.
    static Path fontFolder() { return "/usr/share/fonts"; }

    static Result<std::string> read(const Path& file, std::size_t sizeLimit = defaultSizeLimit);
    /// Makes the folders on the way. Whatever happens, the file holds either all its old bytes or all the new.
    static Result<> write(const Path& file, std::string_view bytes);
    static bool exists(const Path& path);
    /// Removes a file or an empty folder; a missing one is no failure.
    static Result<> remove(const Path& path);
    static Result<> createFolder(const Path& folder);
    /// The files directly in `folder` whose names end in `ending`, sorted.
    static std::vector<Path> list(const Path& folder, std::string_view ending = {});
};

} // namespace engine
