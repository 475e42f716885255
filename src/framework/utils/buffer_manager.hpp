#pragma once

#include "engine/core/runtime_scoped.hpp"

#include <any>
#include <map>
#include <string>

namespace qtx {

/// A scratch table for passing values of any type between scenes.
class BufferManager {
public:
    static void SetVar(const std::string& key, std::any value) { buffer()[key] = std::move(value); }
    static void RemoveVar(const std::string& key) { buffer().erase(key); }

    /// `defVar` if the key is absent or holds another type.
    template <class T>
    static T GetVar(const std::string& key, T defVar = {}) {
        const auto found = buffer().find(key);
        const T* value = found != buffer().end() ? std::any_cast<T>(&found->second) : nullptr;
        return value ? *value : defVar;
    }

private:
    /// For the whole run of the game.
    static std::map<std::string, std::any>& buffer() {
        static engine::PerRun<std::map<std::string, std::any>> table;
        return *table;
    }
};

} // namespace qtx
