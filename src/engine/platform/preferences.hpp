#pragma once

#include "engine/core/result.hpp"

#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

/// The key-value store for all that is saved. It is read whole when opened, and changes reach the file at a flush and
/// after the quit hooks. Until a file is opened it lives in memory alone. Main thread only.
class Preferences {
public:
    static constexpr std::string_view fileName = "preferences.db"; ///< In the data folder.

    /// Replaces what is in memory. A corrupt file is renamed, with a warning, and the store starts empty.
    static Result<> open(const std::filesystem::path& file);

    // A key holds one value of one type; asking for another type gives the fallback. A file may hold numbers wider than
    // these: an integer beyond an int reads as the fallback, a real as the nearest float; `copy` keeps either whole.
    static int getInt(std::string_view key, int fallback = 0);
    static float getFloat(std::string_view key, float fallback = 0);
    static std::string getString(std::string_view key, std::string_view fallback = {});
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string value);

    /// Gives `to` the value of `from`, of whichever type it is. Nothing happens if `from` has none.
    static void copy(std::string_view from, std::string_view to);

    static bool has(std::string_view key);
    /// Sorted.
    static std::vector<std::string> keys();
    static void remove(std::string_view key);
    static void removeAll();

    /// Writes the changed keys, all or none. A failure is logged as an error; the file then keeps its old values, and
    /// the changes wait for the next flush.
    static bool flush();
    static bool hasUnsavedChanges();
};

} // namespace engine
