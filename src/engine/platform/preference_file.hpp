#pragma once

#include "engine/core/result.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <variant>

struct sqlite3;

namespace engine {

/// As the file holds it, so that a value that no setter wrote (one kept aside, say) is written back unchanged.
using PreferenceValue = std::variant<std::int64_t, double, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

/// The database behind `Preferences`.
class PreferenceFile {
public:
    /// Opens or creates the file and fills `values` from it. A corrupt one is set aside and a new one takes its place.
    static Result<PreferenceFile> open(const std::filesystem::path& path, PreferenceValues& values);

    /// In one transaction; a key that has no value is deleted.
    Result<> save(const std::set<std::string>& keys, const PreferenceValues& values);

private:
    struct Close {
        void operator()(sqlite3* database) const;
    };

    explicit PreferenceFile(const std::filesystem::path& path);
    PreferenceValues load();

    std::unique_ptr<sqlite3, Close> database_;
};

} // namespace engine
