#pragma once

#include "game/services/remote_config/config_client.hpp"

#include <future>

namespace game {

/// The part of the boot that talks to the outside: remote configuration, and then crash reporting.
class FirebaseStartupSequence {
public:
    explicit FirebaseStartupSequence(FirebaseRemoteConfig& remoteConfig) : _firebaseRemoteConfig(remoteConfig) {}

    /// Starts at once and goes on through the next frames, also if this object is gone. The first error ends the task.
    std::shared_future<void> RunAsync(engine::RemoteConfigService::Settings settings,
                                      RemoteConfigDataHandlers handlers) const;

private:
    engine::Ref<FirebaseRemoteConfig> _firebaseRemoteConfig;
};

} // namespace game
