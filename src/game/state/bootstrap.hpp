#pragma once

#include "engine/core/component.hpp"

namespace engine {
class AdService;
}

namespace qtx {
class TaskLoading;
}

namespace game {

/// Loads the save record and starts the game's services. In the boot scene they start during the switch to the next
/// one, so that remote configuration can come first; in any other, at once.
class Bootstrap : public engine::Component {
public:
    static constexpr const char* INIT_SCENE = "InitScene";

    /// Remote configuration and the start of crash reporting. Null unless the game began in the boot scene.
    static inline std::shared_ptr<qtx::TaskLoading> FirebaseLoading;

    /// The entry point that makes the game's context, before the first scene is built.
    static void Initialize();

private:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override { FirebaseLoading = nullptr; }
    static void onAdServiceReady(engine::AdService& service);

    /// Lines up what runs while the boot scene is left, behind the covered screen.
    void queueStartUp();
    void InitializeServices();
    void initializeAds();
    void InitializeScreenResolution();
    void initializeLevels();
    void initializeSevenDayReward();
    void initializeGarage();
};

/// Shows the boot scene's own loading picture there, and hides it anywhere else.
class LoaderActivator : public engine::Component {
public:
    static constexpr const char* TARGET_SCENE_NAME = Bootstrap::INIT_SCENE;

    engine::Ref<engine::Object> _loaderRoot;

private:
    void onEnable() override;
};

} // namespace game
