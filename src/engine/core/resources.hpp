#pragma once

#include "engine/core/prefab.hpp"

#include <typeindex>

namespace engine {

/// Everything that the game loads by path. Content registers how to make each thing; an asset is made when it is first
/// loaded and shared from then on. One path may hold one thing of each type, and registering again replaces it.
class Resources {
public:
    /// `make` returns a `T` or a `std::shared_ptr<T>`.
    template <class T, class Make>
    static void add(std::string path, Make make) {
        addEntry(std::move(path), typeid(T), [make]() -> std::shared_ptr<void> {
            if constexpr (std::convertible_to<decltype(make()), std::shared_ptr<T>>)
                return std::shared_ptr<T>(make());
            else
                return std::make_shared<T>(make());
        });
    }
    /// The root is named after the last part of the path.
    static void addPrefab(std::string path, std::function<void(Object& root)> build);

    /// Null if there is no `T` at that path.
    template <class T>
    static std::shared_ptr<T> load(std::string_view path) {
        return std::static_pointer_cast<T>(loadEntry(path, typeid(T)));
    }
    /// Empty if there is no prefab at that path.
    static Prefab prefab(std::string_view path);

    /// The paths that hold a `T` and begin with `prefix`, sorted.
    template <class T>
    static std::vector<std::string> paths(std::string_view prefix = {}) {
        return entryPaths(prefix, typeid(T));
    }

    /// Forgets the assets that nobody else holds; they are made again when next loaded.
    static void releaseUnused();

private:
    static void addEntry(std::string path, std::type_index type, std::function<std::shared_ptr<void>()> make);
    static std::shared_ptr<void> loadEntry(std::string_view path, std::type_index type);
    static std::vector<std::string> entryPaths(std::string_view prefix, std::type_index type);
};

} // namespace engine
