#pragma once

#include "content/maps/kit/route.hpp"

#include <memory>

namespace game {
struct ScenarioData;
}

/// The off-road event in the northern woods: ten courses along forest tracks south and east of the rally stage, over
/// logs, mud, water, climbs, rocks and past thorns, each harder than the one before in the event's own order. Outside
/// an event's run the scene is the woods as they are.
namespace content::off_road {

inline constexpr const char* sceneName = "Michigan_OffRoad";
inline constexpr int levelCount = 10;

std::shared_ptr<const game::ScenarioData> scenario();
void build();

/// The scene's level that the event plays at that place of its run, by the event's order as it comes.
int levelAt(int place);
/// The middle of the course of that level of the scene, seen from above: its heights are the land's.
Route courseLine(int level);

} // namespace content::off_road
