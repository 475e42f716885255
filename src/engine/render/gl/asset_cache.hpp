#pragma once

#include "engine/render/identity.hpp"

#include <unordered_map>

namespace engine::gl {

/// The device's form of each asset that has been drawn.
template <class T>
class AssetCache {
public:
    /// Made on first use. The reference lasts until `sweep`.
    T& operator[](const Identity& identity) {
        const std::shared_ptr<const void>& token = identity.token();
        const auto [place, isNew] = entries_.try_emplace(token.get());
        if (isNew)
            place->second.owner = token;
        return place->second.value;
    }

    /// Frees what belonged to assets that are gone.
    void sweep() {
        std::erase_if(entries_, [](const auto& entry) { return entry.second.owner.expired(); });
    }

private:
    struct Entry {
        std::weak_ptr<const void> owner; ///< Also keeps a dead token's address from being used again.
        T value;
    };

    std::unordered_map<const void*, Entry> entries_;
};

} // namespace engine::gl
