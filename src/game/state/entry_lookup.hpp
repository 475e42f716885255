#pragma once

#include <algorithm>

namespace game {

/// The first entry whose `field` equals `key`, or null.
auto* findEntry(auto& entries, auto field, const auto& key) {
    const auto found = std::ranges::find(entries, key, field);
    return found == entries.end() ? nullptr : &*found;
}

/// The same, but a missing entry is appended, with its defaults and that key.
auto& findOrAddEntry(auto& entries, auto field, const auto& key) {
    if (auto* found = findEntry(entries, field, key))
        return *found;
    auto& added = entries.emplace_back();
    added.*field = key;
    return added;
}

} // namespace game
