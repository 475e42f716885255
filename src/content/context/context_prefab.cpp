/*
 * Builds the one object that carries the game's services and registers its builder as a prefab
 * under the path that GameContext gives. Services and screens go onto the same root, and those
 * that other code has to reach are also stored in the context's fields. A new service therefore
 * needs its line in buildContext and, if others use it, a field to hold it.
 */
#include "content/context/context_prefab.hpp"

#include "content/context/catalogue.hpp"
#include "content/maps/scenarios/scenarios.hpp"
#include "content/screens/menus/rate_us_window.hpp"
#include "content/screens/results/result_screen.hpp"
#include "content/screens/results/seven_day_window.hpp"
#include "engine/core/resources.hpp"
#include "game/progress/result_screen.hpp"
#include "game/progress/seven_day_reward.hpp"
#include "game/services/ad_components.hpp"
#include "game/services/analytics_senders.hpp"
#include "game/services/game_ad_manager.hpp"
#include "game/services/rate_us_service.hpp"
#include "game/services/rate_us_view.hpp"
#include "game/services/remote_config/config_client.hpp"
#include "game/state/game_context.hpp"
#include "game/state/save/player_progress_service.hpp"
#include "game/state/scene_loader_service.hpp"

namespace content {
namespace {

using namespace engine;
using namespace game;

void buildContext(Object& root) {
    // It comes first, so that the services find it as they are created.
    auto& context = root.add<GameContext>();
    context.PlayerProgressService = root.add<PlayerProgressService>();
    context.GameAdManager = root.add<GameAdManager>();
    root.add<FmodAutoMuterComponent>();
    context.FirebaseRemoteConfig = root.add<FirebaseRemoteConfig>();
    context.RateUsService = root.add<RateUsService>();
    // The window needs a service to be the view of, so the service is stored on the context first.
    context.RateUsService->_view = addRateUsWindow(root);
    root.add<AudioAnalyticsSender>();
    context.DeviceInfoAnalytics = root.add<DeviceInfoAnalytics>();
    context.SceneLoaderService = root.add<SceneLoaderService>();
    // A car record with an unknown brand throws here, and the steps below are then not reached.
    context.CarsData = addCatalogue(root);
    context.ResultScreenPresenter = addResultScreen(root);
    context.SevenDayRewardService = addSevenDayReward(root);
    context.Scenarios = scenarioList();
}

} // namespace

void registerGameContext() {
    Resources::addPrefab(GameContext::prefabPath, &buildContext);
}

} // namespace content
