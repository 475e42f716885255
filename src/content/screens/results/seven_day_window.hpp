#pragma once

namespace engine {
class Object;
}

namespace game {
class SevenDayRewardService;
}

namespace content {

/// Builds the seven-day reward's window, closed, under the game's context, and puts its service on the context's
/// object.
game::SevenDayRewardService& addSevenDayReward(engine::Object& contextRoot);

} // namespace content
