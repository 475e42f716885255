#pragma once

#include "content/maps/kit/place.hpp"
#include "content/maps/minimap_pictures.hpp"
#include "engine/math/geometry.hpp"

#include <array>
#include <functional>

namespace engine {
class Object;
}

namespace game {
class gameplayManager;
}

namespace content {
class Terrain;
}

/// Northern woods: a gravel rally stage that loops round a lake, fords a river and skirts a mud bog. Lengths are in
/// metres.
namespace content::michigan {

inline constexpr const char* sceneName = "one michigan";

inline constexpr float waterLevel = -1; ///< Of the lake and the river.
inline constexpr engine::Vec3 lakeCenter{260, 0, 260};
inline constexpr float lakeRadius = 170;
inline constexpr engine::Vec2 bogCenter{-300, 180}; ///< Of a level patch of mud, 60 m across.

/// Where the stage starts, facing along it.
Place stageStart();

/// What its minimap shows.
inline constexpr MinimapLook minimap{
    .area = {{-700, -700}, {800, 800}}, .land = engine::Color::hex(0x46703A), .waterLevel = waterLevel};

void build();

/// More for the woods, laid after the stage and before the land is drawn and the trees are planted: the trees keep
/// clear of what it makes room for.
struct WoodsAddition {
    engine::Rect detailed; ///< Where the land must be as fine as by the stage, for what it lays; may be empty.
    std::function<void(engine::Object& scenery, Terrain& land)> lay;
};
/// The woods, for a scene that adds more to them.
game::gameplayManager& buildWoods(const WoodsAddition& addition);

/// On the stage's start line, before the ford, at the lakeside car park, and at the mud bog.
extern const std::array<Place, 4> starts;

} // namespace content::michigan
