#include "framework/services/pause_manager.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/system.hpp"
#include "engine/core/time.hpp"
#include "engine/text/format.hpp"
#include "framework/ads/ads_interop.hpp"
#include "framework/services/application_event_agent.hpp"
#include "framework/services/awake_static.hpp"
#include "framework/services/coroutine_handler.hpp"
#include "framework/services/qtx_debug.hpp"

namespace qtx {

using namespace engine;

namespace {

struct Pause : System {
    bool pauseState = false;
    bool allowAppPause = true;
    RoutineHandle guard;
};

Pause& state() {
    return engineSystem<Pause>();
}

/// Physics steps only if somebody has raised the time scale, so this wakes only when it is needed.
Routine UpdateTimeScale() {
    co_await physicsStep();
    while (state().pauseState) {
        Time::setScale(0);
        co_await physicsStep();
    }
}

void ApplyPauseState(bool newState) {
    if (std::exchange(state().pauseState, newState) == newState)
        return;
    Time::setScale(newState ? 0 : 1);
    Audio::setListenerPaused(newState);
    if (newState && !state().guard.isRunning())
        state().guard = CoroutineHandler::Start(UpdateTimeScale(), false);
    PauseManager::OnPause.Invoke(newState);
}

} // namespace

void PauseManager::StaticAwake() {
    AwakeStatic::Done(typeid(PauseManager));
    ApplicationEventAgent::OnPause.add(&PauseManager::OnApplicationPause);
}

void PauseManager::SetPause(bool pause) {
    if (pause == state().allowAppPause) {
        state().allowAppPause = !pause;
        QTXDebugExtensions::Log(QTXDebug::SceneLoader, pause ? "App pause locked" : "App pause unlocked");
    }
    ApplyPauseState(pause);
}

bool PauseManager::IsPaused() {
    return state().pauseState;
}

void PauseManager::OnApplicationPause(bool appPause) {
    if (!state().allowAppPause || AdsInterop::isFullscreenAdVisible())
        return;
    QTXDebugExtensions::Log(QTXDebug::SceneLoader, formatText("App pause changed to {0} by Vessa event", appPause));
    ApplyPauseState(appPause);
}

} // namespace qtx
