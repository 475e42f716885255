/*
 * Installs the handlers' default texts in the remote configuration service, fetches the operator's
 * values and hands the result to each handler in turn. Initialize is a routine that waits for the
 * fetch and then calls ActivateConfig, which checks the service's own record of that fetch before
 * any handler runs. Being offline or failing to fetch ends the routine normally, with no handler
 * called.
 */
#include "game/services/remote_config/config_client.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/device.hpp"
#include "game/services/remote_config/config_handlers.hpp"

namespace game {
namespace {

using namespace engine;

constexpr std::string_view tag = "[FirebaseRemoteConfig]";

// A second handler with a key already present makes emplace report false, and the throw discards
// the whole map, so no partial set of defaults gets out.
RemoteConfigService::Texts defaultsOf(const RemoteConfigDataHandlers& handlers) {
    RemoteConfigService::Texts defaults;
    for (const auto& handler : handlers)
        if (!defaults.emplace(handler->Key(), handler->DefaultValue()).second)
            throw std::invalid_argument("Two remote configuration handlers have the key " + handler->Key());
    return defaults;
}

} // namespace

Routine FirebaseRemoteConfig::Initialize(RemoteConfigService::Settings configSettings,
                                         RemoteConfigDataHandlers remoteConfigDataHandlers) const {
    for (const auto& handler : remoteConfigDataHandlers)
        Log::info("{} Default value for {}: {}", tag, handler->Key(), handler->DefaultValue());

    RemoteConfigService& service = RemoteConfigService::current();
    if (Device::info().reachability == Reachability::NotReachable || !service.isReachable()) {
        Log::warning("{} No internet connection. Skipping remote config fetch.", tag);
        co_return;
    }

    service.settings = configSettings;
    // Built outside the try below, so a duplicate key reaches the awaiting caller as an error and
    // is not logged as a failed fetch.
    service.defaults = defaultsOf(remoteConfigDataHandlers);
    try {
        co_await service.fetchAndActivate();
    } catch (const std::exception& failure) {
        Log::warning("{} {}", tag, failure.what());
        Log::error("{} failed to fetch remote config.", tag);
        co_return;
    }
    // Also outside the try: what a handler throws goes on to the caller.
    ActivateConfig(remoteConfigDataHandlers);
}

void FirebaseRemoteConfig::ActivateConfig(const RemoteConfigDataHandlers& remoteConfigDataHandlers) const {
    const RemoteConfigService& service = RemoteConfigService::current();
    const std::string fetchTime = service.lastFetch().time.toIso();
    if (!service.lastFetch().succeeded) {
        Log::error("{} Fetch was unsuccessful\nLastFetchStatus: {}", tag, fetchTime);
        return;
    }

    Log::info("{} data loaded and ready for use. Last fetch time {}.", tag, fetchTime);
    for (const auto& [key, value] : service.allValues())
        Log::info("{} Fetched {}: [{}] : {}", tag, key, nameOf(value.source), value.text);
    for (const auto& handler : remoteConfigDataHandlers)
        handler->HandleRemoteData(service);
}

} // namespace game
