/*
 * Runs remote configuration and then crash reporting as one routine on the configuration
 * component, and reports the end through a shared future. An exception from either step is caught
 * in run and stored in that future.
 */
#include "game/services/remote_config/startup_sequence.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/device.hpp"
#include "framework/online/crash_reporting.hpp"

namespace game {
namespace {

using namespace engine;
using qtx::QTXCrashlytics;

Routine startCrashReporting() {
    const std::shared_future<bool> started = QTXCrashlytics::InitializeAsync();
    // Polls with a zero wait and gives up the frame in between, so the game keeps running while
    // the start is pending.
    while (started.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        co_await nextFrame();

    if (started.get()) {
        QTXCrashlytics::SetCustomKey("build_version", Device::info().applicationVersion);
        Log::info("[QTXCrashlytics] Initialized.");
    } else {
        Log::warning("[QTXCrashlytics] Init returned false; calls are no-op.");
    }
}

Routine run(Routine configuration, std::promise<void> outcome) {
    try {
        co_await configuration;
        // Read afresh, since the configuration step may have lasted many frames. Offline, crash
        // reporting is left out and the task still succeeds.
        if (Device::info().reachability != Reachability::NotReachable)
            co_await startCrashReporting();
        outcome.set_value();
    } catch (...) {
        outcome.set_exception(std::current_exception());
    }
}

} // namespace

std::shared_future<void> FirebaseStartupSequence::RunAsync(RemoteConfigService::Settings settings,
                                                           RemoteConfigDataHandlers handlers) const {
    std::promise<void> outcome;
    // Taken before the promise moves into the routine, which keeps it until the outcome is set.
    const std::shared_future<void> task = outcome.get_future();
    _firebaseRemoteConfig->startRoutine(
        run(_firebaseRemoteConfig->Initialize(settings, std::move(handlers)), std::move(outcome)));
    return task;
}

} // namespace game
