/*
 * Appends text to a size-limited file, moving a full one aside first so that no text is split
 * between the two.
 */
#include "engine/platform/services/rolling_file.hpp"

#include "engine/platform/files.hpp"

#include <fstream>

namespace engine {

bool RollingFile::append(std::string_view text) const {
    if (text.size() > sizeLimit || !Files::createFolder(path.parent_path()))
        return false;
    std::error_code failure;
    const std::uintmax_t size = std::filesystem::file_size(path, failure);
    // A missing file sets `failure` and skips the rename. With a limit of 100, 90 + 10 bytes still
    // fit; 90 + 11 rename.
    if (!failure && size + text.size() > sizeLimit) {
        std::filesystem::rename(path, path.string() + ".old", failure);
        if (failure)
            return false;
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    return (out << text).flush().good();
}

} // namespace engine
