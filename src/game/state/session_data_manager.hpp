#pragma once

#include "engine/math/vector.hpp"

#include <any>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Small values by name, which outlast scenes but are never saved. An empty key is refused.
class SessionDataManager {
public:
    /// Replaces whatever the key held, of any type.
    template <class T>
    static void SetData(std::string_view key, T value) {
        store(key, std::move(value));
    }
    /// Gives the default for a missing key, and with a warning for one that holds another type.
    template <class T>
    static T GetData(std::string_view key, T defaultValue = {}) {
        const std::any* value = find(key, typeid(T));
        return value ? std::any_cast<T>(*value) : defaultValue;
    }

    static void SetInt(std::string_view key, int value) { SetData(key, value); }
    static void SetFloat(std::string_view key, float value) { SetData(key, value); }
    static void SetString(std::string_view key, std::string value) { SetData(key, std::move(value)); }
    static void SetBool(std::string_view key, bool value) { SetData(key, value); }
    static void SetVector3(std::string_view key, engine::Vec3 value) { SetData(key, value); }
    static int GetInt(std::string_view key, int defaultValue = 0) { return GetData(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0) { return GetData(key, defaultValue); }
    static std::string GetString(std::string_view key, std::string defaultValue = {}) {
        return GetData(key, std::move(defaultValue));
    }
    static bool GetBool(std::string_view key, bool defaultValue = false) { return GetData(key, defaultValue); }
    static engine::Vec3 GetVector3(std::string_view key, engine::Vec3 defaultValue = engine::Vec3(0)) {
        return GetData(key, defaultValue);
    }

    static bool HasData(std::string_view key);
    /// False if there was nothing to remove.
    static bool RemoveData(std::string_view key);
    static void ClearAllData();
    static int GetDataCount();
    static std::vector<std::string> GetAllKeys();
    /// Logs every entry, in a development build.
    static void DebugPrintAllData();

private:
    static void store(std::string_view key, std::any value);
    static const std::any* find(std::string_view key, const std::type_info& type);
};

} // namespace game
