/*
 * Holds the one ad service that the game uses, starting with `LocalAds`.
 */
#include "engine/platform/services/ad_service.hpp"

#include "engine/core/system.hpp"
#include "engine/platform/services/local_ads.hpp"

namespace engine {
namespace {

struct InstalledAds : System {
    std::unique_ptr<AdService> service = std::make_unique<LocalAds>();
};

} // namespace

AdService& AdService::current() {
    return *engineSystem<InstalledAds>().service;
}

void AdService::install(std::unique_ptr<AdService> service) {
    // Destroys the service held until now, so references obtained from `current` earlier become
    // invalid.
    engineSystem<InstalledAds>().service = std::move(service);
}

} // namespace engine
