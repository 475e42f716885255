#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

namespace game {

/// A row of levels with one saved count of those completed.
struct ScenarioData {
    std::string ScenarioName;      ///< What its saved progress, its events and its rewards know it by.
    std::string ScenarioNameUIKey; ///< The key of its name in the language tables.
    std::shared_ptr<engine::Sprite> ScenarioIcon;
    int DefaultCarFromMenu = 0;        ///< The id of the car that the menu starts it with.
    bool ForceCarSetter = false;       ///< It is always driven in that car.
    std::string LocationAnalyticsName; ///< The location in its analytics events.
    std::shared_ptr<engine::Sprite> LevelSprite;
    std::shared_ptr<engine::Sprite> InactiveLevelSprite;
    std::vector<std::string> _scenes; ///< One for each level; a scene may come more than once.
    /// The keys of what may be written under a level's title.
    std::vector<std::string> LevelPhrases{"Lets_go", "Ready_set", "Just_drive", "Hit_the_gas", "Stay_in_one_piece"};
    std::string _openScenarioFirstSessionEventName; ///< The analytics action for opening it from the main menu.

    const std::vector<std::string>& Scenes() const { return _scenes; }
    const std::string& OpenScenarioFirstSessionEventName() const { return _openScenarioFirstSessionEventName; }
    int GetMaxLevelIndex() const { return static_cast<int>(_scenes.size()) - 1; }
};

/// A map to roam in.
struct FreeroamData {
    std::string SceneName;
    std::string Mode;           ///< The mode in its analytics events.
    std::string Location;       ///< The location in them.
    int DefaultCarFromMenu = 0; ///< The id of the car that the menu starts it with.
};

} // namespace game
