#pragma once

#include <map>
#include <memory>
#include <mutex>

namespace content {

/// What `make` gave the first time that this call was reached with this key. It is kept for the run.
template <class Key, class Make>
auto madeOnce(const Key& key, const Make& make) {
    // Every lambda has a type of its own, so every call site has a table of its own.
    static std::mutex mutex;
    static std::map<Key, decltype(make())> made;
    const std::lock_guard lock(mutex);
    const auto known = made.find(key);
    return known != made.end() ? known->second : made.emplace(key, make()).first->second;
}

template <class Make>
auto madeOnce(const Make& make) {
    return madeOnce(0, make);
}

} // namespace content
