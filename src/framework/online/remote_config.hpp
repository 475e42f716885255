#pragma once

#include "engine/core/event.hpp"
#include "framework/scene_flow/loadables/loadable.hpp"

#include <map>

namespace qtx {

/// Remote values by key, from an optional module of the framework. Without the module every getter gives its default.
class RemoteConfig {
public:
    using Dictionary = std::map<std::string, std::string>;

    /// Its work as a loadable is the update. A getter throws for a key that it does not have.
    class IService : public ILoadable {
    public:
        engine::Event<> OnUpdated;

        virtual std::string GetString(std::string_view key) const = 0;
        virtual int GetInt(std::string_view key) const = 0;
        virtual bool GetBool(std::string_view key) const = 0;
        virtual Dictionary GetDictionary(std::string_view key) const = 0;
    };

    /// The module sets it before the first use. Only a phone calls it, and there it is an error to have none.
    static inline std::shared_ptr<IService> (*makeService)() = nullptr;

    static bool IsUpdated();
    /// Calls back when the values are up to date: inside this call, if they are.
    static void Update(const engine::Delegate<>& callback);
    /// Makes the update a part of the next scene transition.
    static void UpdateWhileSceneLoading();

    // Any failure gives the default, unless `throws`.
    static std::string GetString(std::string_view key, std::string defaultValue = {}, bool throws = false);
    static int GetInt(std::string_view key, int defaultValue = 0, bool throws = false);
    static bool GetBool(std::string_view key, bool defaultValue = false, bool throws = false);
    static Dictionary GetDictionary(std::string_view key, Dictionary defaultValue = {}, bool throws = false);
};

} // namespace qtx
