/*
 * Keeps one engine-wide map from names to values of any type. The typed setters and getters of the
 * class end in `store` and `find`: the first refuses an empty key, and the second gives null for
 * whatever cannot be read as the asked type, which the getter turns into the caller's default.
 */
#include "game/state/session_data_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/system.hpp"
#include "engine/platform/device.hpp"
#include "engine/text/format.hpp"

#include <map>

namespace game {
namespace {

using namespace engine;

// The transparent comparison lets a string_view be looked up without building a string. The map is
// ordered, so keys are listed and printed sorted.
struct SessionStore : System {
    std::map<std::string, std::any, std::less<>> _sessionData;
};

auto& entries() {
    return engineSystem<SessionStore>()._sessionData;
}

bool acceptKey(std::string_view key) {
    if (key.empty())
        Log::warning("[SessionDataManager] The key cannot be empty");
    return !key.empty();
}

// The pointer form of any_cast gives null on a mismatch instead of throwing, so the types can be
// tried in turn. A value of any other type is shown by its type's name.
std::string describe(const std::any& value) {
    if (const auto* flag = std::any_cast<bool>(&value))
        return toText(*flag);
    if (const auto* integer = std::any_cast<int>(&value))
        return toText(*integer);
    if (const auto* number = std::any_cast<float>(&value))
        return toText(*number);
    if (const auto* text = std::any_cast<std::string>(&value))
        return *text;
    if (const auto* vector = std::any_cast<Vec3>(&value))
        return formatText("({0}, {1}, {2})", vector->x, vector->y, vector->z);
    return readableName(value.type());
}

} // namespace

bool SessionDataManager::HasData(std::string_view key) {
    return entries().contains(key);
}

bool SessionDataManager::RemoveData(std::string_view key) {
    return entries().erase(std::string(key)) > 0;
}

void SessionDataManager::ClearAllData() {
    entries().clear();
}

int SessionDataManager::GetDataCount() {
    return static_cast<int>(entries().size());
}

std::vector<std::string> SessionDataManager::GetAllKeys() {
    std::vector<std::string> keys;
    for (const auto& entry : entries())
        keys.push_back(entry.first);
    return keys;
}

void SessionDataManager::DebugPrintAllData() {
    if (!Device::info().isDevelopmentBuild)
        return;
    for (const auto& [key, value] : entries())
        Log::info("[SessionDataManager] {}: {} ({})", key, describe(value), readableName(value.type()));
}

// insert_or_assign replaces the whole std::any, so a key may change type from one write to the
// next.
void SessionDataManager::store(std::string_view key, std::any value) {
    if (acceptKey(key))
        entries().insert_or_assign(std::string(key), std::move(value));
}

// Types must match exactly: after SetInt with 3, GetFloat on that key warns and gives its default,
// not 3.0. The pointer refers into the map and holds only until the entry is replaced or removed;
// GetData copies from it at once.
const std::any* SessionDataManager::find(std::string_view key, const std::type_info& type) {
    const auto found = entries().find(key);
    // An empty key is never stored, so the lookup above misses it; acceptKey is here for the
    // warning.
    if (!acceptKey(key) || found == entries().end())
        return nullptr;
    if (found->second.type() != type) {
        Log::warning("[SessionDataManager] Cannot cast {} to type{}", describe(found->second), readableName(type));
        return nullptr;
    }
    return &found->second;
}

} // namespace game
