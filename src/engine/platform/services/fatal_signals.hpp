#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// Leaves a last word when the process crashes, and then lets it die as it would have. One thread at a time.
class FatalSignals {
public:
    static constexpr std::size_t noteLimit = 16 << 10; ///< Bytes; the rest of a note is dropped.

    /// From now on a crash adds its signal, `note` and its stack to `file`. A second call replaces both.
    static void watch(const std::filesystem::path& file, std::string_view note);
    static void stopWatching();
};

} // namespace engine
