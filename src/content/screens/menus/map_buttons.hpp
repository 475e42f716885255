#pragma once

#include "content/screens/widgets.hpp"

namespace game {
struct FreeroamData;
struct ScenarioData;
class menuController;
} // namespace game

namespace content {

/// What the menus choose a free-roam map by, made once for each map.
const std::vector<std::shared_ptr<const game::FreeroamData>>& mapChoices();
/// A map's name as a player reads it where the language tables have none: "one gridmap" reads "Gridmap".
std::string displayName(std::string_view sceneName);
/// The picture of a scenario's first scene, as its tile shows it.
std::shared_ptr<engine::Sprite> scenarioPicture(const game::ScenarioData& scenario);

/// A tile for each free-roam map and each scenario, locked by the level track and ordered by it. A tile that is chosen
/// opens the garage for the choice of a car.
Box addMapButtons(const WidgetBase& parent, bool mainMenu);
/// Greys the tile out and shuts it, with the level it needs, until the level track opens the map or scenario of that
/// key.
void lockByLevel(const Widget<engine::Button>& tile, std::string mapKey);
/// The menu's list of scenarios, a card for each that starts it at once, shown by the menu's scenario panel switch.
void addScenarioPanel(const Box& parent, game::menuController& menu);

} // namespace content
