/*
 * Switches scenes either directly or through routines that wait over several frames. One flag,
 * changed together with the loading screen, makes a second asynchronous load drop out while the
 * first is running. Direct loads and unloads neither check nor set it.
 */
#include "game/state/scene_loader_service.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "game/menus/loading_screen.hpp"

namespace game {
namespace {

using namespace engine;

constexpr float ASYNC_ACTIVATION_DELAY_SECONDS_ACTIVATION_DELAY_SECONDS = 0; // Real time; it still costs a frame.

} // namespace

void SceneLoaderService::LoadScene(std::string_view sceneName) {
    Scene::load(sceneName);
}

// The index counts through the list of defined scene names; one outside it is logged and the
// current scene stays.
void SceneLoaderService::LoadScene(int buildIndex) {
    const std::vector<std::string> names = Scene::definedNames();
    if (buildIndex >= 0 && buildIndex < std::ssize(names))
        LoadScene(names[buildIndex]);
    else
        Log::error("[SceneLoaderService] There is no scene of index {}", buildIndex);
}

void SceneLoaderService::LoadSceneAsync(std::string sceneName, Delegate<> onCompleted) {
    LoadSceneAsync(std::move(sceneName), LoadMode::Single, std::move(onCompleted));
}

void SceneLoaderService::LoadSceneAsync(std::string sceneName, LoadMode loadSceneMode, Delegate<> onCompleted) {
    if (!_isSceneLoading)
        startRoutine(load(std::move(sceneName), loadSceneMode, std::move(onCompleted)));
}

void SceneLoaderService::UnloadSceneAsync(std::string sceneName, Delegate<> onCompleted) {
    startRoutine(unload(std::move(sceneName), std::move(onCompleted)));
}

// The name and the callback are taken by value because the routine outlives the call that started
// it and must own them across its waits.
Routine SceneLoaderService::load(std::string sceneName, LoadMode mode, Delegate<> onCompleted) {
    setLoading(true);
    Log::info("[SceneLoaderService] Async loading started: {}", sceneName);
    const std::shared_ptr<SceneOperation> operation = Scene::loadAsync(sceneName, mode);
    if (!operation) {
        // Without this the flag would stay set and later asynchronous loads would be dropped.
        setLoading(false);
        co_return;
    }

    // Holds the new scene back at readyProgress until the code below lets it in.
    operation->allowActivation = false;
    co_await until([&] { return operation->progress >= SceneOperation::readyProgress; });
    co_await realSeconds(ASYNC_ACTIVATION_DELAY_SECONDS_ACTIVATION_DELAY_SECONDS);
    Audio::setMuted(false);
    operation->allowActivation = true;
    co_await until([&] { return operation->done; });

    // Cleared before the callback runs, so that the callback can itself start the next
    // asynchronous load.
    setLoading(false);
    onCompleted();
    Log::info("[SceneLoaderService] Async loading finished: {}", sceneName);
}

Routine SceneLoaderService::unload(std::string sceneName, Delegate<> onCompleted) {
    const std::shared_ptr<SceneOperation> operation = Scene::unload(sceneName);
    // The callback is skipped when there is no operation to wait for.
    if (!operation)
        co_return;
    co_await until([&] { return operation->done; });
    onCompleted();
}

void SceneLoaderService::setLoading(bool loading) {
    _isSceneLoading = loading;
    LoadingScreen::ShowLoadScreen(loading);
}

} // namespace game
