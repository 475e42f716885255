/*
 * Loads the active scene's preset once at creation, then slides the map picture at each update by
 * the car's offset from mapOffset, scaled to map units. On looping axes the offset is first
 * brought into one repeat. GetMinimapPosition applies the same scale and offsets to other world
 * points, with the sign reversed, so its marks agree with the moving map only while both use the
 * same formula.
 */
#include "game/hud/minimap.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

#include <fmt/format.h>

namespace game {

using namespace engine;

namespace {

std::string presetPath(std::string_view sceneName) {
    return fmt::format("{}{}", MinimapScenePreset::folder, sceneName);
}

/// Into the first repeat of the world, 0..length; an axis without a length stays as it is.
float wrap(float value, float length) {
    if (length <= 0)
        return value;
    // With a length of 100, 250 gives 50 and -30 gives 70. The clamp catches results that rounding
    // pushes just past an end.
    return std::clamp(value - length * std::floor(value / length), 0.f, length);
}

/// How many whole repeats lie before it.
float repeatsBefore(float value, float length) {
    // The result is a distance, not a count: with a length of 100, 250 gives 200 and -30 gives
    // -100.
    return length > 0 ? std::floor(value / length) * length : 0;
}

} // namespace

std::shared_ptr<const MinimapScenePreset> MinimapScenePreset::LoadPreset(std::string_view sceneName) {
    return Resources::load<MinimapScenePreset>(presetPath(sceneName));
}

bool MinimapScenePreset::exists(std::string_view sceneName) {
    return !Resources::paths<MinimapScenePreset>(presetPath(sceneName)).empty();
}

void miniMapController::onCreate() {
    const auto preset = MinimapScenePreset::LoadPreset(Scene::active().name());
    if (!preset) {
        Log::error("The scene \"{}\" has no map for its minimap", Scene::active().name());
        // Without a preset the scales, offsets and loops keep the values set on the component.
        return;
    }
    if (minimap) {
        if (auto* image = minimap->object().get<SpriteImage>()) {
            image->setSprite(preset->Sprite);
            if (preset->OverrideMapSize)
                minimap->object().get<RectTransform>()->setSize(preset->MapSize);
            image->setKeepsAspect(preset->PreserveAspect);
        }
    }
    scaleValMap = preset->ScaleValMap;
    scaleValMinimap = preset->ScaleValMinimap;
    mapOffset = preset->MapOffset;
    mapOffsetMinimap = preset->MapOffsetMinimap;
    _loopX = preset->LoopX;
    _loopZ = preset->LoopZ;
    _loopSizeX = preset->LoopSizeX;
    _loopSizeZ = preset->LoopSizeZ;
    if (preset->ReversedMap && _minimapParent) {
        const Vec3 scale = _minimapParent->localScale();
        // Negating both axes amounts to half a turn, and keeps the size that the parent already
        // had.
        _minimapParent->setLocalScale({-scale.x, -scale.y, scale.z});
    }
}

void miniMapController::onEnable() {
    gameplayManager::OnChangeCar.add(this, &miniMapController::takeCar);
}

void miniMapController::onDisable() {
    gameplayManager::OnChangeCar.remove(this, &miniMapController::takeCar);
}

void miniMapController::takeCar(QVL_CarControllerV3& car) {
    _player = car.transform();
}

void miniMapController::onUpdate() {
    // Covers a car that was there before this began to listen for changes.
    if (!_player && gameplayManager::instance && gameplayManager::instance->car)
        _player = gameplayManager::instance->car->transform();
    if (!_player || !minimap)
        return;
    Vec3 r = _player->position() - mapOffset;
    if (_loopX)
        r.x = wrap(r.x, _loopSizeX);
    if (_loopZ)
        r.z = wrap(r.z, _loopSizeZ);
    const float scale = scaleValMinimap / scaleValMap;
    minimap->setLocalPosition({r.x * scale + mapOffsetMinimap.x, r.z * scale + mapOffsetMinimap.y, mapOffsetMinimap.z});
    if (arrow) {
        const Vec3 euler = arrow->localEuler();
        // The angle falls as the car's heading grows: 0 gives 180, 30 gives 150.
        arrow->setLocalEuler({euler.x, euler.y, 180 - _player->euler().y});
    }
}

Vec3 miniMapController::GetMinimapPosition(Vec3 worldPosition) const {
    float x = worldPosition.x - mapOffset.x;
    float z = worldPosition.z - mapOffset.z;
    if ((_loopX || _loopZ) && _player) {
        // The shift is the player's, not the point's own, so a mark across the seam stays beside
        // the car: with a length of 100 and the player at 190, a mark at 210 lands at 110, next to
        // 90.
        x -= repeatsBefore(_player->position().x - mapOffset.x, _loopSizeX);
        z -= repeatsBefore(_player->position().z - mapOffset.z, _loopSizeZ);
    }
    const float scale = scaleValMinimap / scaleValMap;
    return {-(x * scale + mapOffsetMinimap.x), -(z * scale + mapOffsetMinimap.y), -mapOffsetMinimap.z};
}

} // namespace game
