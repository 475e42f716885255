#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// A file that is only added to. When it is full it is renamed to end in ".old", in place of the one before, so the two
/// never take more than twice the limit.
struct RollingFile {
    std::filesystem::path path;
    std::size_t sizeLimit = 0; ///< Bytes.

    /// Makes the folders on the way. False if the text is not stored.
    bool append(std::string_view text) const;
};

} // namespace engine
