#pragma once

#include "engine/core/component.hpp"
#include "engine/platform/services/remote_config_service.hpp"

namespace game {

class IRemoteConfigDataHandler;

using RemoteConfigDataHandlers = std::vector<std::shared_ptr<IRemoteConfigDataHandler>>;

/// Fetches the operator's tuning tables, for the handlers to put into the save record. If there is no network or the
/// fetch fails, the saved tables stay; after a good fetch, a table that the operator does not define is reset.
class FirebaseRemoteConfig : public engine::Component {
public:
    /// Throws for two handlers with one key, and what a handler throws.
    engine::Routine Initialize(engine::RemoteConfigService::Settings configSettings,
                               RemoteConfigDataHandlers remoteConfigDataHandlers) const;
    /// Calls the handlers in their order, if the last fetch succeeded. One that throws keeps the later ones from
    /// running.
    void ActivateConfig(const RemoteConfigDataHandlers& remoteConfigDataHandlers) const;
};

} // namespace game
