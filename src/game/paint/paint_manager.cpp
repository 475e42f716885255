/*
 * Runs the paint shop from loading the car to saving it. On start it spawns the session's car and
 * its preview, then hands the car's paintHolder to the body, wheel and decal tools. Saving is
 * spread over several calls of saveChecking: clickSave sets a flag, the preview is stored after
 * one countdown, and everything else after a second, ending in a scene load.
 */
#include "game/paint/paint_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/ui/controls/button.hpp"
#include "game/menus/loading_screen.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/paint/body_customization.hpp"
#include "game/paint/decal_paint.hpp"
#include "game/paint/paint_holder.hpp"
#include "game/paint/wheels_customization.hpp"
#include "game/services/car_analytics.hpp"
#include "game/services/game_ad_manager.hpp"
#include "game/services/game_analytics.hpp"
#include "game/services/levels_analytics.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/scene_loader_service.hpp"
#include "game/state/session_data_manager.hpp"
#include "game/state/time_manager.hpp"

#include <fmt/format.h>

namespace game {
namespace {

using namespace engine;

SessionData& session() {
    return GameContext::Instance->SessionData;
}

} // namespace

void paintManager::onCreate() {
    TimeManager::SetTimeScale(1);
    instance = this;
    nCar = session().CurCar;
    // Points into the player's progress, so SetSlots changes the stored record directly.
    slotsConfigData = &GameContext::Instance->PlayerProgress().SlotsConfig;
}

void paintManager::onStart() {
    LoadingScreen::ShowLoadScreen(false);
    const CarData& record = GameContext::Instance->CarsData->GetCarData(nCar);
    // A car can bring its own place in the garage; the rotation comes from the spawn point either
    // way.
    const Vec3 place = record.CustomSpawnPointGarageEnabled ? record.CustomSpawnPointGarage : spawnPoint->position();
    car = Resources::prefab(fmt::format("garage/car{}", nCar)).instantiate(Pose{place, spawnPoint->rotation()});
    previewObj = Resources::prefab(fmt::format("preview/screen{}", nCar)).instantiate();
    // Inactive objects are searched too, as the preview may stay hidden until clickSave shows it.
    if (auto* camera = previewObj->getInChildren<Camera>(Inactive::Include))
        camera->target = _bodyCustomization->renderTextPreview;

    holderPaint = car->require<paintHolder>();
    _textManagment->loadPlate(*holderPaint);
    _bodyCustomization->getMatData(*holderPaint);
    _wheelsCustomization->getMatData(*holderPaint);
    _decalPaint->getMatData(*holderPaint);

    if (!record.CustomizeLicensePlate) {
        if (_licensePlateButton)
            _licensePlateButton->setInteractable(false);
        if (_graphicRaycasterLicensePlate)
            _graphicRaycasterLicensePlate->takesPointers = false;
    }
    if (session().SessionFlow == SessionFlow::MidLevelReturn)
        SessionDataManager::SetData(ShowCutsceneKey, false);
}

void paintManager::changeProperties() {
    _wheelsCustomization->SetRimColor();
    _bodyCustomization->changeProperties();
}

// The stored number can rise but not fall: with 2 stored, saving slot 1 leaves 2 and saving slot 3
// makes it 3. The car must already have an entry, since at throws for a missing one.
void paintManager::SetSlots() {
    int& highest = slotsConfigData->slots.at(nCar);
    highest = std::max(highest, session().CurCarSlot);
}

// Stores nothing itself. The save does not wait for the advert's outcome, as the flag is set
// whether or not one is shown.
void paintManager::clickSave() {
    if (previewObj)
        previewObj->setActive(true);
    if (loadUI)
        loadUI->setActive(true);
    Environment::current().fog.enabled = false;
    if (GameContext::Instance->GameAdManager)
        GameContext::Instance->GameAdManager->ShowRewarded({}, {});
    GameAnalytics::SendRewardedCallEvent(GameAnalytics::RewardedCallSource::tuning);
    CarAnalytics::SendAnalyticsEvent(true);
    shouldSavePreview = true;
}

// Each countdown takes one step per call: with frameNSave at 2, two calls count down and the third
// stores the preview. The second countdown starts within that same call, so a frameNSaveAll of 0
// would save everything at once.
void paintManager::saveChecking() {
    if (shouldSavePreview) {
        if (frameNSave <= 0) {
            // Drawn once more now, for a frame that is not shown is not drawn.
            if (auto* camera = previewObj ? previewObj->getInChildren<Camera>() : nullptr)
                camera->render();
            _bodyCustomization->savePreview();
            shouldSavePreview = false;
            shouldSaveAll = true;
        } else {
            --frameNSave;
        }
    }
    if (!shouldSaveAll)
        return;
    if (frameNSaveAll <= 0) {
        shouldSaveAll = false;
        saveAll();
    } else {
        --frameNSaveAll;
    }
}

// The plate, wheels and texture are saved before the scene load is requested, while the objects
// that hold them are still there.
void paintManager::saveAll() {
    SetSlots();
    _textManagment->savePlate();
    _wheelsCustomization->saveWheels();
    _bodyCustomization->saveTexture();
    if (session().ScenarioArgs || session().FreeroamData)
        ScenarioUtils::LoadSavedScenario();
    else // Nowhere to go back to would leave the player under the saving overlay.
        GameContext::Instance->SceneLoaderService->LoadSceneAsync("MainMenu");
    LevelsAnalytics::SendAnalyticsEvent();
}

} // namespace game
