/*
 * Finds the game's folders and reads, writes and lists files in them, reporting most failures as a
 * `Result` that names the path and the system's reason. The data folder is state of the running
 * engine: `setDataFolder` must succeed before `dataFolder` or `cacheFolder` is used. The asset
 * folder is instead looked for once and then remembered. Writing goes through a draft beside the
 * target, which takes the target's name only when it is complete.
 */
#include "engine/platform/files.hpp"

#include "engine/core/system.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace engine {
namespace {

using Path = Files::Path;

struct Folders : System {
    Path data;
};

// Owns an open file and closes it at the end of the scope, on every way out. It cannot be copied,
// since two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int number) : number_(number) {}
    ~Descriptor() {
        if (isOpen())
            close(number_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool isOpen() const { return number_ >= 0; }
    int number() const { return number_; }

private:
    int number_;
};

// The default argument is evaluated at each call, so `errno` must still be that of the failed
// operation: call this before anything else that may change it.
Failure cannot(std::string_view verb, const Path& path, std::error_code error = {errno, std::generic_category()}) {
    return {fmt::format("Cannot {} {}: {}", verb, path.string(), error.message())};
}

bool writeAll(const Descriptor& file, std::string_view bytes) {
    while (!bytes.empty()) {
        // The system may take only part of the bytes: if it takes 6 of 10, the next round offers
        // the other 4. A call interrupted by a signal is tried again.
        const ssize_t count = write(file.number(), bytes.data(), bytes.size());
        if (count >= 0)
            bytes.remove_prefix(count);
        else if (errno != EINTR)
            return false;
    }
    return true;
}

// Tries the program's folder, then the one above, then the working directory. If none has
// "assets", it still names the first, so that later read errors show a sensible path.
Path findAssetFolder() {
    std::error_code ignored;
    const Path programFolder = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    for (const Path& folder : {programFolder, programFolder.parent_path(), std::filesystem::current_path(ignored)})
        if (std::filesystem::is_directory(folder / "assets", ignored))
            return folder / "assets";
    return programFolder / "assets";
}

} // namespace

const Path& Files::dataFolder() {
    const Path& folder = engineSystem<Folders>().data;
    if (folder.empty())
        throw std::logic_error("No data folder has been set");
    return folder;
}

Path Files::cacheFolder() {
    return dataFolder() / "cache";
}

Result<> Files::setDataFolder(const Path& folder) {
    std::error_code error;
    // Made absolute now, so that a later change of the working directory does not move the folder.
    const Path absolute = std::filesystem::absolute(folder, error);
    if (!error)
        std::filesystem::create_directories(absolute / "cache", error);
    if (error)
        return cannot("write to the data folder", folder, error);
    // Making folders succeeds if they already exist, even when they are read-only, so permission
    // is asked for separately.
    if (access(absolute.c_str(), W_OK | X_OK) != 0)
        return cannot("write to the data folder", folder);
    // Stored only after every check, so a failure leaves the former folder in force.
    engineSystem<Folders>().data = absolute;
    return {};
}

Path Files::usualDataFolder(std::string_view application) {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && Path(data).is_absolute())
        return Path(data) / application;
    if (const char* home = std::getenv("HOME"); home && *home)
        return Path(home) / ".local/share" / application;
    return {};
}

const Path& Files::assetFolder() {
    static const Path folder = findAssetFolder();
    return folder;
}

Result<std::string> Files::readAsset(std::string_view name) {
    // Normalising first exposes a way out of the folder: "a/../../b" becomes "../b" and is
    // refused, while "a/../b" becomes "b" and is read.
    const Path relative = Path(name).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..")
        return Failure{fmt::format("\"{}\" is not the name of an asset", name)};
    return read(assetFolder() / relative);
}

Result<std::string> Files::read(const Path& file, std::size_t sizeLimit) {
    const Descriptor input(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!input.isOpen())
        return cannot("read", file);
    std::string bytes;
    std::array<char, 1 << 16> block;
    while (const ssize_t count = ::read(input.number(), block.data(), block.size())) {
        if (count > 0)
            bytes.append(block.data(), count);
        else if (errno != EINTR)
            return cannot("read", file);
        // Counted while reading rather than asked beforehand, because files under /proc report a
        // size of 0. A file of exactly the limit passes.
        if (bytes.size() > sizeLimit)
            return cannot("read", file, make_error_code(std::errc::file_too_large));
    }
    return bytes;
}

Result<> Files::write(const Path& file, std::string_view bytes) {
    if (file.has_parent_path())
        if (Result<> folder = createFolder(file.parent_path()); !folder)
            return folder;
    // The draft must lie in the target's folder, since a rename replaces a file in one step only
    // within a file system. `mkostemp` writes the name it chose over the X's.
    std::string draftName = file.string() + ".XXXXXX";
    const Descriptor draft(mkostemp(draftName.data(), O_CLOEXEC));
    if (!draft.isOpen())
        return cannot("write", file);
    // The order matters: the bytes must reach the disk before the rename, or a power cut could
    // leave the new name on an incomplete file.
    if (writeAll(draft, bytes) && fsync(draft.number()) == 0 && rename(draftName.c_str(), file.c_str()) == 0)
        return {};
    // Taken before `unlink`, which may change `errno`.
    Failure failure = cannot("write", file);
    unlink(draftName.c_str());
    return failure;
}

bool Files::exists(const Path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

Result<> Files::remove(const Path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    return error ? cannot("remove", path, error) : Result<>();
}

Result<> Files::createFolder(const Path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error ? cannot("make the folder", folder, error) : Result<>();
}

std::vector<Path> Files::list(const Path& folder, std::string_view ending) {
    std::vector<Path> files;
    std::error_code ignored;
    // A folder that is missing or cannot be opened gives an empty list. The system returns entries
    // in no set order, hence the sort below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        if (entry.is_regular_file(ignored) && entry.path().native().ends_with(ending))
            files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

} // namespace engine
