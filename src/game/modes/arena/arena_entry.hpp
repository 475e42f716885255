#pragma once

#include "engine/core/object.hpp"
#include "framework/localization/language.hpp"
#include "game/modes/arena/arena_game_settings.hpp"
#include "game/modes/arena/bot_types.hpp"

#include <map>

namespace engine {
class Button;
class Text;
} // namespace engine

// The way into the arena from the menus: its buttons, and the window where the player picks the match.

namespace game {

class menuController;

/// Hides the main menu's way into the arena unless the save record's switch for it is on.
class ArenaButton : public engine::Component {
private:
    void onCreate() override;
};

/// Opens the arena's mode window and shows how many bots the player has destroyed in all.
class ArenaEnterButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<menuController> _menuController;
    engine::Ref<engine::Text> _destroyedText; ///< Optional.

    void EnterArena();

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLanguage(qtx::Languages::Language) { showDestroyed(); }
    void showDestroyed();
};

/// A whole number stepped by two buttons, which wraps round at either end.
class ValueSelector : public engine::Component {
public:
    engine::Event<int> OnValueChanged;

    engine::Ref<engine::Text> _valueText;
    engine::Ref<engine::Button> _leftButton, _rightButton;
    int _minValue = 0;
    int _maxValue = 10;
    int _currentValue = 5;

    int CurrentValue() const { return _currentValue; }
    /// Not clamped.
    void SetCurrentValue(int value);
    void IncreaseValue();
    void DecreaseValue();
    void UpdateDisplay();

private:
    void onStart() override;
};

/// Names the value of a selector in the player's language.
class LocalizedTextValueSelector : public engine::Component {
public:
    engine::Ref<engine::Text> _valueText;
    engine::Ref<ValueSelector> _valueSelector;
    std::vector<std::string> _keys; ///< By the selector's value.

private:
    void onCreate() override;
    void onEnable() override { show(_valueSelector ? _valueSelector->CurrentValue() : 0); }
    void show(int value);
};

/// One kind of bot that can be chosen for the arena.
class BotElementView : public engine::Component {
public:
    engine::Event<BotElementView&> OnClick;

    game::CarType _carType = game::CarType::None;
    engine::Ref<engine::Object> _selectedGameObject; ///< The mark of a chosen kind.
    engine::Ref<engine::Button> _button;

    bool Selected() const { return _selected; }
    game::CarType CarType() const { return _carType; }
    void SetSelected(bool selected);
    void Click() { OnClick.raise(*this); }

private:
    void onCreate() override;

    bool _selected = false;
};

/// The kinds of bot chosen for the arena, of which one at least stays chosen.
class BotSelection : public engine::Component {
public:
    std::vector<engine::Ref<BotElementView>> _botElements;

    void SetSelectedBots(const std::vector<int>& types);
    std::vector<int> GetSelectedBots() const;

private:
    void onCreate() override;
    void elementClicked(BotElementView& element);
};

/// Where the player picks the mode, the number of bots and their kinds, and goes into the arena.
class ArenaModeSelectionWindow : public engine::Component {
public:
    engine::Ref<engine::Button> _playButton;
    engine::Ref<ValueSelector> _botsCountSelector;
    engine::Ref<ValueSelector> _modeSelector; ///< Its values are match modes.
    engine::Ref<BotSelection> _botSelection;
    engine::Ref<engine::Text> _modeDescription, _modeName;

    static inline const std::map<MatchMode, std::string> _matchDescriptionKey{
        {MatchMode::DeathMatch, "ArenaMenu/DeathDescription"},
        {MatchMode::TimeMatch, "ArenaMenu/TimeDescription"},
        {MatchMode::Endless, "ArenaMenu/EndlessDescription"}};
    static inline const std::map<MatchMode, std::string> _matchNameKey{{MatchMode::DeathMatch, "Arena/DeathMatch"},
                                                                       {MatchMode::TimeMatch, "Arena/TimeMatch"},
                                                                       {MatchMode::Endless, "Arena/Endless"}};
    /// The car that the arena is always played with from the main menu.
    static constexpr int mainMenuCar = 24;

    /// Keeps the choice for the session and loads the arena.
    void StartArena();

private:
    void onCreate() override;
    void onEnable() override { UpdateModeTexts(); }
    void onStart() override;
    void UpdateModeTexts();
};

} // namespace game
