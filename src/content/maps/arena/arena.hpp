#pragma once

#include "content/maps/kit/place.hpp"
#include "content/maps/minimap_pictures.hpp"
#include "engine/core/prefab.hpp"
#include "engine/math/color.hpp"
#include "game/modes/arena/bot_types.hpp"

#include <array>
#include <span>

namespace qtx {
class ObjectPool;
}

/// The arena: an octagonal bowl of concrete walled in on every side, with ramps, container stacks, blocks and barrels
/// to ram and be rammed against, where the player's car fights bot cars. Lengths are in metres.
namespace content::arena {

inline constexpr const char* sceneName = "Arena";

inline constexpr float innerRadius = 58;   ///< From the middle to the inner face of each wall.
inline constexpr float spawnRadius = 44;   ///< Of the ring of the bots' spawn points.
inline constexpr int spawnPointCount = 12; ///< 23 m apart.
inline constexpr float poolDepth = -200;   ///< Where pooled bots wait, far below the floor.

/// The player's start, in the middle facing north.
inline constexpr Place start{{0, 0, -8}};

/// Closer than the open maps': the frame shows the whole bowl around the player, and the cars in a scrum apart.
inline constexpr MinimapLook minimap{
    .area = {{-150, -150}, {150, 150}}, .land = engine::Color::hex(0x6E6A60), .unitsPerMetre = 1.2f};

/// How one kind of bot looks: a body of the garage's, in a livery of its own, under a name of its own.
struct BotKind {
    game::CarType type;
    const char* name;
    int car;
    engine::Color paint;
    engine::Color pearl;
    float metal;
    float blockLead; ///< Metres ahead of the player that a blocker of this kind makes for, so that blockers spread out.
};

/// One for each kind, in the order of the kinds.
std::span<const BotKind> botKinds();

/// The resource of each kind's bot car, as "arena/bot" + the kind's number.
void registerArenaBots();
/// One blast, which goes back to its pool after a while.
engine::Prefab explosionPrefab();
engine::Prefab meteorPrefab();

/// The bowl, its walls, stands, obstacles and the land round it, as static scenery; `extra` adds to that scenery.
void addGrounds(void (*extra)(engine::Object& scenery) = nullptr);
/// The scene's pool of blasts, under the tag that bot deaths take them by.
qtx::ObjectPool& addObjectPool();
/// A "+1" on the HUD for each bot that the player wrecks.
void addWreckScores();

void build();
void registerArena();

} // namespace content::arena
