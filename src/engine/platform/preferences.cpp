/*
 * Holds the saved values in memory and records which keys differ from the file. Getters read the
 * map alone; setters and removals change it and add the key to `changedKeys`. A flush passes both
 * to `PreferenceFile::save`, which writes the changed keys that still have a value and deletes
 * those that have none.
 */
#include "engine/platform/preferences.hpp"

#include "engine/core/log.hpp"
#include "engine/core/system.hpp"
#include "engine/platform/preference_file.hpp"

#include <optional>
#include <utility>
#include <variant>

namespace engine {
namespace {

struct PreferenceStore : System {
    PreferenceValues values;
    // Includes removed keys, which are then missing from `values`; that is how a save knows to
    // delete them.
    std::set<std::string> changedKeys;
    std::optional<PreferenceFile> file;

    void shutDown() override { Preferences::flush(); }
};

PreferenceStore& store() {
    return engineSystem<PreferenceStore>();
}

// Null if the key is missing or holds another type. The pointer leads into the map, so it must not
// be kept across a change to that key.
template <class T>
const T* find(std::string_view key) {
    const auto found = store().values.find(key);
    return found == store().values.end() ? nullptr : std::get_if<T>(&found->second);
}

template <class T>
void set(std::string_view key, T value) {
    // Setting an equal value of the same type leaves nothing to save. A value of another type is
    // not found here and is replaced.
    if (const T* old = find<T>(key); old && *old == value)
        return;
    store().values.insert_or_assign(std::string(key), std::move(value));
    store().changedKeys.emplace(key);
}

} // namespace

Result<> Preferences::open(const std::filesystem::path& file) {
    Result<PreferenceFile> opened = PreferenceFile::open(file, store().values);
    if (!opened)
        return Failure{opened.error()};
    store().file = std::move(*opened);
    // These keys belonged to the values just replaced. A failed open returns earlier and keeps the
    // old file, values and pending changes.
    store().changedKeys.clear();
    return {};
}

int Preferences::getInt(std::string_view key, int fallback) {
    const std::int64_t* value = find<std::int64_t>(key);
    // Integers are held in 64 bits: a stored 3000000000 does not fit a 32-bit int, so the fallback
    // is returned instead of a wrapped number.
    return value && std::in_range<int>(*value) ? static_cast<int>(*value) : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) {
    const double* value = find<double>(key);
    return value ? static_cast<float>(*value) : fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) {
    const std::string* value = find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Preferences::setInt(std::string_view key, int value) {
    set(key, std::int64_t{value});
}

void Preferences::setFloat(std::string_view key, float value) {
    set(key, double{value});
}

void Preferences::setString(std::string_view key, std::string value) {
    set(key, std::move(value));
}

void Preferences::copy(std::string_view from, std::string_view to) {
    const auto found = store().values.find(from);
    if (found == store().values.end())
        return;
    // Visits a temporary copy, so the move empties that and not the stored value of `from`. Going
    // through `set` marks `to` as changed only if its value differs.
    std::visit([to](auto value) { set(to, std::move(value)); }, PreferenceValue(found->second));
}

bool Preferences::has(std::string_view key) {
    return store().values.contains(key);
}

std::vector<std::string> Preferences::keys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : store().values)
        keys.push_back(key);
    return keys;
}

void Preferences::remove(std::string_view key) {
    if (store().values.erase(std::string(key)) > 0)
        store().changedKeys.emplace(key);
}

void Preferences::removeAll() {
    // `keys` returns copies, so erasing from the map does not disturb this loop.
    for (const std::string& key : keys())
        remove(key);
}

bool Preferences::flush() {
    PreferenceStore& self = store();
    if (self.file && hasUnsavedChanges()) {
        if (const Result<> saved = self.file->save(self.changedKeys, self.values); !saved) {
            Log::error("Cannot save the preferences: {}", saved.error());
            return false;
        }
    }
    // Reached after a successful save, with nothing to save, or with no file, when memory is all
    // there is to update. A failed save returns before this and keeps the keys.
    self.changedKeys.clear();
    return true;
}

bool Preferences::hasUnsavedChanges() {
    return !store().changedKeys.empty();
}

} // namespace engine
