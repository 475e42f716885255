/*
 * Creates the game context, loads the save record and starts the services. In the boot scene the
 * configuration task and the service start are queued for the scene loader; in other scenes the
 * services start straight from onCreate. The save comes first on both paths, because the
 * resolution, level and daily reward steps draw on it.
 */
#include "game/state/bootstrap.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/screen.hpp"
#include "framework/ads/ads_manager.hpp"
#include "framework/localization/localization_manager.hpp"
#include "framework/scene_flow/loadables/simple_loadables.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"
#include "framework/services/application_event_agent.hpp"
#include "game/menus/loading_screen.hpp"
#include "game/progress/level_progress_service.hpp"
#include "game/progress/reward_unlock_service.hpp"
#include "game/progress/seven_day_reward.hpp"
#include "game/services/ads_bundle_analytic.hpp"
#include "game/services/game_ad_manager.hpp"
#include "game/services/rate_us_service.hpp"
#include "game/services/remote_config/config_handlers.hpp"
#include "game/services/remote_config/startup_sequence.hpp"
#include "game/state/game_context.hpp"
#include "game/state/save/player_progress_service.hpp"

namespace game {
namespace {

using namespace engine;

// Variant 0 keeps the full size, 1 takes three quarters of each side and 2 takes half.
constexpr std::array resolutionScales{1.f, 0.75f, 0.5f}; // By variant.
constexpr RemoteConfigService::Settings fetchSettings{.fetchTimeout = 5000, .minimumFetchInterval = 0};

RemoteConfigDataHandlers makeRemoteHandlers() {
    return {std::make_shared<AdsRemoteConfigDataHandler>("InterstitialTimer_cfg"),
            std::make_shared<BotScenarioSettingsConfigDataHandler>("BotDuelSettings_cfg"),
            std::make_shared<InterstitialRemoteConfigDataHandler>("InterstitialTriggers_cfg"),
            std::make_shared<LevelProgressConfigDataHandler>("LevelProgress_cfg")};
}

} // namespace

void Bootstrap::Initialize() {
    Object& context = Resources::prefab(GameContext::prefabPath).instantiate();
    context.keepAcrossScenes();
    // onCreate dereferences GameContext::Instance, so the prefab has to be in place before this
    // component is added.
    context.add<Bootstrap>();
    qtx::AdsManager::onManagerInitialized.add(&onAdServiceReady);
}

void Bootstrap::onAdServiceReady(AdService& service) {
    // In the boot scene, a service that is ready before the configuration task has finished is
    // passed over here and left to initializeAds, which comes later in the queue.
    if (FirebaseLoading && FirebaseLoading->IsFinishedWithAnyResult())
        AdsBundleAnalytic::Initialize(service);
}

void Bootstrap::onCreate() {
    GameContext& context = *GameContext::Instance;
    // Has to come first, since the lines below read and change the record that it prepares.
    context.PlayerProgressService->Initialize();
    context.RateUsService->Initialize(context.PlayerProgress().RateUsProgressData, context.SessionData.RateUsData);
    // Counts once for each Bootstrap. The object is kept across scenes, so changing scene adds
    // nothing.
    addToCounter(context.PlayerProgress().SessionsCounter.Count);

    if (Scene::active().name() == INIT_SCENE)
        queueStartUp();
    else
        InitializeServices();
}

void Bootstrap::queueStartUp() {
    const FirebaseStartupSequence sequence(*GameContext::Instance->FirebaseRemoteConfig);
    FirebaseLoading = std::make_shared<qtx::TaskLoading>(sequence.RunAsync(fetchSettings, makeRemoteHandlers()));
    qtx::SceneLoaderBase::AddLoadable(FirebaseLoading);
    // The delegate points at this component, which must therefore outlive the scene change;
    // keepAcrossScenes on its object sees to that.
    qtx::SceneLoaderBase::AddLoadable(
        std::make_shared<qtx::ActionLoadable>(Delegate<>(this, &Bootstrap::InitializeServices)));
    LoadingScreen::ShowLoadScreen(true);
}

void Bootstrap::onStart() {
    // Going to the background must not set off the framework's pause, which would fight the game over the time scale.
    qtx::ApplicationEventAgent::applicationPause.Clear();
    qtx::LocalizationManager::SetLanguage(qtx::Languages::Language::English);
}

// Outside the boot scene this is called from within onCreate, so no step here may count on onStart
// having run.
void Bootstrap::InitializeServices() {
    initializeAds();
    InitializeScreenResolution();
    initializeLevels();
    initializeSevenDayReward();
    initializeGarage();
}

void Bootstrap::initializeAds() {
    GameContext& context = *GameContext::Instance;
    if (AdService* service = qtx::AdsManager::current())
        AdsBundleAnalytic::Initialize(*service);
    // Runs with or without an ad service, and continues from the timer data in the save record.
    context.GameAdManager->Initialize(context.PlayerProgress().InterstitialTimerData);
}

void Bootstrap::InitializeScreenResolution() {
    // The names are bound by position: the record must hold the variant first and the memory
    // threshold second, both in the form compared below.
    const auto [variant, requiredMemory] = GameContext::Instance->PlayerProgress().ScreenResolutionVariantData;
    const int memory = Device::info().memoryMegabytes;
    Log::info("[ScreenResolution] Device RAM: {} MB. Required threshold: {} MB. Variant: {}", memory, requiredMemory,
              variant);
    // Enough memory keeps the resolution as it is, and so does a variant outside the table, which
    // also guards the index below. With a threshold of 3000 MB, a device with 4096 MB returns
    // here, while one with 2048 MB and variant 1 goes on.
    if (memory >= requiredMemory || variant < 0 || variant >= std::ssize(resolutionScales))
        return;

    const float scale = resolutionScales[variant];
    const Vec2i display = Screen::displaySize();
    // Both sides take the same factor, which keeps the aspect ratio: at 0.75, a 2400x1080 display
    // gives 1800x810.
    const Vec2i scaled(roundToInt(scale * display.x), roundToInt(scale * display.y));
    Log::info("[ScreenResolution] Applying scale {} => {}x{} (from {}x{})", scale, scaled.x, scaled.y, display.x,
              display.y);
    Screen::requestResolution(scaled);
}

void Bootstrap::initializeLevels() {
    GameContext& context = *GameContext::Instance;
    // A service that the context already has is kept; a missing one is added to this object, so it
    // lives as long as the context does.
    if (!context.LevelProgressService)
        context.LevelProgressService = object().add<LevelProgressService>();
    context.LevelProgressService->Initialize(*context.PlayerProgressService);
    if (!context.RewardUnlockService)
        context.RewardUnlockService = object().add<RewardUnlockService>();
    // Depends on the level service, which must be both present and initialized by now.
    context.RewardUnlockService->Initialize(*context.LevelProgressService);
}

void Bootstrap::initializeSevenDayReward() {
    GameContext& context = *GameContext::Instance;
    PlayerProgress& record = context.PlayerProgress();
    // Unlike the level services, this one is optional: if the context has none, none is made.
    if (context.SevenDayRewardService)
        context.SevenDayRewardService->Initialize(record.SevenDaysRewardProgressData,
                                                  record.SevenDaysRewardSettingsData, *context.PlayerProgressService);
}

void Bootstrap::initializeGarage() {
    // As a child of this kept object, the garage canvas stays through scene changes. A prefab that
    // tests false is skipped.
    if (const Prefab garage = Resources::prefab("GarageView/GarageCanvas"))
        garage.instantiate(&transform());
}

void LoaderActivator::onEnable() {
    // Judged anew on each enabling, against the scene that is active at that moment.
    _loaderRoot->setActive(Scene::active().name() == TARGET_SCENE_NAME);
}

} // namespace game
