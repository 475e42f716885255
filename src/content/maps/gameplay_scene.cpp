/*
 * Sets up what a playable scene needs besides its map: sun, sound, HUD, cameras, respawn points
 * and the gameplay hub that ties them together. Small helpers each create one object and return
 * the part the hub refers to, and addGameplay runs them in a fixed order around the hub's
 * creation. A map calls it once its ground is built and may go on to use the hub it returns, for
 * example for the main camera.
 */
#include "content/maps/gameplay_scene.hpp"

#include "content/cameras/camera_rig.hpp"
#include "content/cameras/drone.hpp"
#include "content/cameras/replay_tools.hpp"
#include "content/cars/appearance_assets.hpp"
#include "content/effects/crash_effects.hpp"
#include "content/maps/loose_wheels.hpp"
#include "content/maps/maps.hpp"
#include "content/screens/developer_tools.hpp"
#include "content/screens/hud/hud.hpp"
#include "content/screens/menus/menu_pictures.hpp"
#include "content/screens/menus/showcase_screen.hpp"
#include "content/screens/menus/showroom.hpp"
#include "content/sounds/scene_sound.hpp"
#include "engine/audio/listener.hpp"
#include "engine/core/scene.hpp"
#include "game/damage/appearance/painter_mask.hpp"
#include "game/hud/features/fun_staff_manager.hpp"
#include "game/hud/rumble_manager.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/spawn_points.hpp"
#include "game/state/gameplay_scene_entry_point.hpp"
#include "game/vehicles/car/driving_core.hpp"
#include "game/vehicles/car/driving_scene_manager.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

Object& addSunAndSky(const GameplaySetting& setting) {
    Object& sun = Object::create("Sun");
    Environment& environment = addDaylight(sun, setting.daylight, setting.sunBearing).settings;
    // The settings are held by reference, so this changes the environment itself. A map that gives
    // no fog keeps the one that came with its daylight.
    environment.fog = setting.fog.value_or(environment.fog);
    return sun;
}

/// It covers the whole scene, and the triggers of tunnels switch it on and off.
ReverbZone& addReverb() {
    auto& zone = Object::create("Reverb").add<ReverbZone>();
    // Infinite radii make the effect independent of where the listener is, so enabling the zone is
    // the sole switch. It starts disabled, for a scene that begins in the open.
    zone.innerRadius = zone.outerRadius = infinity;
    zone.setEnabled(false);
    return zone;
}

SpawnPointsHolder& addRespawnPoints(const std::vector<Pose>& poses) {
    Object& object = Object::create("Spawn points");
    for (const Pose& pose : poses)
        object.addChild("Spawn point").transform().setPose(pose);
    auto& holder = object.add<SpawnPointsHolder>();
    // Must follow the loop, since the holder can gather just the children that exist by then. With
    // no poses it is left with none.
    holder.CollectSpawnPoints();
    return holder;
}

/// Free roaming counts as a scenario of one level, so that the paint shop finds its way back to the scene.
std::shared_ptr<const ScenarioData> roamingScenario(const std::string& scene) {
    // The scene's name serves both as the scenario's name and as its one level.
    return std::make_shared<ScenarioData>(ScenarioData{.ScenarioName = scene, ._scenes = {scene}});
}

} // namespace

// The map's scene must already be the active one, as its name picks the roaming scenario and the
// entry in the list of maps.
gameplayManager& addGameplay(const GameplaySetting& setting) {
    // The hub makes the car as it is created, so whatever must see the car arrive, or start before it, comes first.
    Object& drivingCore = Object::create("Driving scene manager");
    drivingCore.add<QVL_SceneManager>();
    drivingCore.add<QVL_Version>();
    Object::create("Rumble").add<rumbleManager>();
    addCollisionManager();
    addGameplaySound();
    Object::create("Scratch mask").add<PainterMask>();
    // Made ahead of the hub and kept here until there is a hub to hand it to.
    const auto looseWheels = addLooseWheels();
    auto& entryPoint = Object::create("Entry point").add<GameplaySceneEntryPoint>();
    entryPoint._gameplayUiPrefab = hudPrefab();
    entryPoint._featureFunStaffManager = addFeaturesPanel();

    auto& hub = Object::create("Gameplay hub").add<gameplayManager>();
    // The entry point is created first, so its link to the hub can be filled in only now.
    entryPoint._gameplayManager = hub;
    hub.WheelPhys = looseWheels;
    hub.textureHolderSO = wearTextures();
    hub.glassDefColor = Color::hex(0x0A1014);
    hub.reverb = addReverb();
    hub.SceneLight = addSunAndSky(setting);
    hub._spawnPointsHolder = addRespawnPoints(setting.respawnPoints);
    hub.DefaultScenarioData = roamingScenario(Scene::active().name());
    addCameraRig(hub);
    addDrone(hub);
    addReplayTools(hub, setting.replay, setting.shippedTake);
    addWeather(hub, setting.weather);
    addShowcase();
    // A game started straight in a scene has drawn no car pictures in the menu.
    addPictureStudio(Object::create("Picture studio"), PictureTimes::WhilePaused);
    // Scenes that aren't in the free-roaming list simply get no photographer and no map cameras. A
    // listed map needs at least one start, since the first is read without a check.
    const auto map = std::ranges::find(freeroamMaps(), Scene::active().name(), &FreeroamMap::sceneName);
    if (map != freeroamMaps().end()) {
        addMapPhotographer(map->starts.front());
        addMapCameras(map->starts.front());
    }
    addDeveloperTools();
    return hub;
}

// Unlike addRespawnPoints, which has its holder gather the children, this lists each point by
// hand, in the order of the poses.
void addSceneryRespawnPoints(std::string name, const std::vector<Pose>& poses) {
    Object& object = Object::create(std::move(name));
    auto& joiner = object.add<SpawnPointsInitializer>();
    for (const Pose& pose : poses) {
        Object& point = object.addChild("Spawn point");
        point.transform().setPose(pose);
        joiner._spawnPoints.push_back(point.transform());
    }
}

} // namespace content
