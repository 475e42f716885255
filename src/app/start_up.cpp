/*
 * Checks the launch options against the registered content, starts the graphics, and lists the
 * hooks that run around the first scene. `prepare()` goes first, since `start()` relies on the
 * scene and car having been checked. `start()` hands the scene name and the hooks to the current
 * `Runtime`, which must exist by then.
 */
#include "app/start_up.hpp"

#include "content/register_all.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/device.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/quality.hpp"
#include "framework/ads/ads_manager.hpp"
#include "framework/analytics/analytics_sinks.hpp"
#include "framework/localization/localization_manager.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"
#include "framework/scene_flow/service_fade.hpp"
#include "framework/services/next_frame_call.hpp"
#include "framework/services/pause_manager.hpp"
#include "framework/services/qtx_settings.hpp"
#include "game/menus/loading_screen.hpp"
#include "game/services/small_banner_lifecycle.hpp"
#include "game/state/bootstrap.hpp"
#include "game/state/game_context.hpp"

#include <fmt/format.h>

namespace app {
namespace {

using namespace engine;

// Sets the saved progress's selected car first, then copies it to the session's current car, so
// the two agree. Without a car in the options neither is touched, and the saved choice stands.
// `GameContext::Instance` must be set by now, which is why this hook comes after
// `Bootstrap::Initialize`.
void chooseCar(std::optional<int> car) {
    game::GameContext& context = *game::GameContext::Instance;
    if (car)
        context.SessionData.CurCar = context.PlayerProgress().SelectedCar = *car;
}

// The car id is captured by value, so the hooks do not depend on `options` outliving this call.
EntryPoints entryPoints(const LaunchOptions& options) {
    return {
        .beforeScene = {
            &qtx::QTXSettings::settings, // First, since the settings may veto the framework's other entry points.
            [] { qtx::NextFrameCall::CheckAgent(); },
            &qtx::AnalyticsVessaLog::Subscrbe,
            &qtx::SplashMovie::Play,
            &game::Bootstrap::Initialize,
            [car = options.car] { chooseCar(car); },
        },
        .afterScene =
            {
                &qtx::PauseManager::StaticAwake,
                &qtx::InitLocalization::Init,
                &game::LoadingScreen::Initialization,
                &qtx::SceneLoaderBase::StaticAwake,
                &game::SmallBannerLifecycle::StaticAwake, // Before the ads, which show the banner as they start.
                &qtx::AdsManager::AwakeManager,
                &qtx::AnalyticsFirebaseBridge::Subscribe,
            },
    };
}

} // namespace

void prepare(const LaunchOptions& options) {
    content::registerAll();
    // A negative index means that no scene has this name. The content must be registered before
    // this lookup and the one for the car.
    if (Scene::indexOf(options.scene) < 0)
        throw std::invalid_argument(fmt::format("There is no scene \"{}\"; the scenes are {}", options.scene,
                                                fmt::join(Scene::definedNames(), ", ")));
    // Car 3, say, is looked up as the prefab `gameplay/car3`, so an id is valid exactly when its
    // prefab exists.
    if (options.car && !Resources::prefab(fmt::format("gameplay/car{}", *options.car)))
        throw std::invalid_argument(fmt::format("There is no car {}", *options.car));
}

void startGraphics() {
    const Graphics& graphics = Graphics::start();
    Device::info().graphicsDevice = graphics.deviceName();
    if (graphics.isSoftware())
        Quality::setLevel(0);
}

void start(const LaunchOptions& options) {
    Runtime::current().start(options.scene, entryPoints(options));
}

} // namespace app
