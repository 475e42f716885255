/*
 * Maps a path and a type to a maker and the asset it made. Registering stores the maker alone; the
 * first load runs it, and later loads share the result. The type in the key is what lets the
 * header's templates cast the untyped pointer back.
 */
#include "engine/core/resources.hpp"

#include "engine/core/system.hpp"

#include <map>

namespace engine {
namespace {

struct ResourceTable : System {
    struct Entry {
        std::function<std::shared_ptr<void>()> make;
        std::shared_ptr<void> made;
    };

    std::map<std::pair<std::string, std::type_index>, Entry> entries;

    // Assets may hold on to other systems, which are still there now.
    void shutDown() override { entries.clear(); }
};

auto& entries() {
    return engineSystem<ResourceTable>().entries;
}

} // namespace

void Resources::addEntry(std::string path, std::type_index type, std::function<std::shared_ptr<void>()> make) {
    // Replaces the whole entry, so an asset already made is dropped from the table, while its
    // holders keep theirs.
    entries()[{std::move(path), type}] = {std::move(make)};
}

std::shared_ptr<void> Resources::loadEntry(std::string_view path, std::type_index type) {
    const auto found = entries().find({std::string(path), type});
    if (found == entries().end())
        return nullptr;
    ResourceTable::Entry& entry = found->second;
    // If the maker throws or returns null, nothing is stored and the next load tries again.
    if (!entry.made)
        entry.made = entry.make();
    return entry.made;
}

std::vector<std::string> Resources::entryPaths(std::string_view prefix, std::type_index type) {
    std::vector<std::string> paths;
    for (const auto& [key, entry] : entries())
        if (key.second == type && key.first.starts_with(prefix))
            paths.push_back(key.first);
    return paths;
}

void Resources::addPrefab(std::string path, std::function<void(Object&)> build) {
    // Without a slash, `rfind` gives `npos`, and adding 1 wraps to 0: "props/crate" and "crate"
    // both give "crate".
    const Prefab prefab{path.substr(path.rfind('/') + 1), std::move(build)};
    add<Prefab>(std::move(path), [prefab] { return prefab; });
}

Prefab Resources::prefab(std::string_view path) {
    const std::shared_ptr<Prefab> found = load<Prefab>(path);
    return found ? *found : Prefab();
}

void Resources::releaseUnused() {
    for (auto& [key, entry] : entries())
        if (entry.made.use_count() == 1)
            entry.made.reset();
}

} // namespace engine
