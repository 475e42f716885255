#pragma once

#include "engine/core/component.hpp"

namespace game {

/// Reports the starts of levels, numbered through the session. As a component it gathers one start from a menu's
/// controls.
class LevelsAnalytics : public engine::Component {
public:
    std::string mode;
    std::string location;
    std::string road; ///< A scenario's level number, or a map's spawn point.

    static void SendLevelEvent(std::string modeArg, std::string locationArg, std::string roadArg);
    /// For the session's scenario, or else its free-roam map; nothing if it has neither.
    static void SendAnalyticsEvent();

    void SetMode(std::string value) { mode = std::move(value); }
    void SetLocation(std::string value) { location = std::move(value); }
    void SetRoad(std::string value) { road = std::move(value); }
    void ClearRoad() { road.clear(); }
    void SendLevelEvent() const { SendLevelEvent(mode, location, road); }
};

} // namespace game
