#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

#include <memory>
#include <string_view>

namespace engine {
struct Sprite;
class SpriteImage;
} // namespace engine

namespace game {

class QVL_CarControllerV3;

/// How one scene's map picture lies over its world.
struct MinimapScenePreset {
    static constexpr std::string_view folder = "MinimapPresets/";

    std::shared_ptr<engine::Sprite> Sprite;
    float ScaleValMap = 1; ///< World metres to map units are ScaleValMinimap / ScaleValMap.
    float ScaleValMinimap = 1;
    engine::Vec3 MapOffset;        ///< The world point at the map's origin.
    engine::Vec3 MapOffsetMinimap; ///< Where the map picture sits when the player is at `MapOffset`.
    bool ReversedMap = false;      ///< Mirrors the map both ways.
    bool LoopX = false;            ///< The world repeats along x.
    bool LoopZ = false;
    float LoopSizeX = 0; ///< Metres.
    float LoopSizeZ = 0;
    bool OverrideMapSize = false;
    engine::Vec2 MapSize; ///< Of the picture, in canvas units, when `OverrideMapSize`.
    bool PreserveAspect = false;

    /// Null if the scene has none.
    static std::shared_ptr<const MinimapScenePreset> LoadPreset(std::string_view sceneName);
    static bool exists(std::string_view sceneName);
};

/// Scrolls the scene's map under a fixed arrow that turns with the player's car.
class miniMapController : public engine::Component {
public:
    engine::Ref<engine::Transform> _minimapParent;
    engine::Ref<engine::Transform> minimap; ///< Carries the map picture.
    engine::Ref<engine::Transform> arrow;
    float scaleValMap = 1;
    float scaleValMinimap = 1;
    engine::Vec3 mapOffset;
    engine::Vec3 mapOffsetMinimap;
    bool _loopX = false;
    bool _loopZ = false;
    float _loopSizeX = 0;
    float _loopSizeZ = 0;
    engine::Ref<engine::Transform> _player;

    const engine::Transform* Player() const { return _player.get(); }
    /// Where a world point lies on the map, as the arena's marks want it.
    engine::Vec3 GetMinimapPosition(engine::Vec3 worldPosition) const;

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void takeCar(QVL_CarControllerV3& car);
};

} // namespace game
