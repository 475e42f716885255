#pragma once

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"
#include "engine/math/curve.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/ui/pointer_event.hpp"
#include "game/modes/arena/arena_game_settings.hpp"
#include "game/modes/arena/bot_types.hpp"

#include <map>

namespace engine {
class Button;
class Dropdown;
class Slider;
class SpriteImage;
class Text;
} // namespace engine

// The arena's own pieces of interface round its match.

namespace game {

class ArenaController;
class ArenaWinPanelView;
class DamageCalculator;

/// Turns one kind of bot in or out of play; green while it is in.
class PlayerPanelCarButton : public engine::Component, public engine::ClickHandler {
public:
    static inline engine::StaticEvent<CarType> OnClick;

    CarType _carType = CarType::None;
    engine::Ref<engine::SpriteImage> _image;

    void UpfateUI(const std::vector<CarType>& types);

private:
    void onEnable() override;
    void onDisable() override;
    void onPointerClick(const engine::PointerEvent&) override { OnClick.raise(_carType); }
};

/// The start panel, the countdown and the result panel.
class ArenaControllerView : public engine::Component {
public:
    engine::Ref<ArenaController> _arena;
    engine::Ref<ArenaWinPanelView> _winPanel;
    engine::Ref<engine::Object> _startPanel, _countdownPanel;
    engine::Ref<engine::Text> _countdownText;
    std::vector<engine::Ref<PlayerPanelCarButton>> _playerPanelCarButton;
    engine::Ref<engine::Button> _deathMatch, _endlessMatch, _timeMatch;

private:
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void chooseMode(MatchMode mode);
    void countdownStart(bool starting, float seconds);
    void botTypesChanged(const std::vector<CarType>& types);
    void matchEnd(MatchMode mode, bool playerAlive);

    float _coutdown = 0;
    float _maxCount = 0;
    bool _startCountdown = false;
};

/// The result of the match beside the player's bests.
class ArenaWinPanelView : public engine::Component {
public:
    engine::Ref<engine::Button> _continueButton;
    engine::Ref<engine::Text> _arenaMode, _destroyedText, _destroyedCurrent, _destroyedMaxText, _destroyedMax,
        _damageCurrentText, _damageCurrent, _damageMaxText, _damageMax, _destroyedInTotalText, _destroyedInTotal;
    engine::Ref<DamageCalculator> _damageCalculator;
    engine::Ref<ArenaController> _arenaController;

    static inline const std::map<MatchMode, std::string> _matchNameKey{{MatchMode::DeathMatch, "Arena/DeathMatch"},
                                                                       {MatchMode::TimeMatch, "Arena/TimeMatch"},
                                                                       {MatchMode::Endless, "Arena/Endless"}};

    void Show();
    void Hide();

private:
    void onCreate() override;
    void Continue();
};

/// A start panel inside the arena: mode, bot count, go.
class PlayerArenaPanelView : public engine::Component {
public:
    engine::Ref<ArenaController> _arena;
    engine::Ref<engine::Object> _root;
    engine::Ref<engine::Dropdown> _dropdown; ///< Its options are numbers.

    void SetDeathMatchMode();
    void SetEndlessMode();
    void SetTimeMode();
    void StartMatch();
    /// Reads the option at that index as the bot count.
    void SetBotCount(int index);

private:
    void onEnable() override;
};

/// A colour for each share of health, 0 dead to 1 whole.
struct HealthColorSO {
    static constexpr const char* resourcePath = "Arena/HealthColors";

    engine::Gradient _gradient;

    engine::Color GetColor(float health) const { return _gradient.evaluate(health); }
};

class HealthController;

/// A bar over a bot that shows its health.
class HealthBar : public engine::Component {
public:
    engine::Ref<HealthController> _healthController;
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::SpriteImage> _image;
    std::shared_ptr<const HealthColorSO> _healthColorSO;

private:
    void onEnable() override;
    void onDisable() override;
    void UpdateView(float current, float maximum);
};

/// Keeps a health bar level against its car's turning and rolling, facing the way the camera looks.
class HealthBarRotator : public engine::Component {
public:
    engine::Ref<engine::Transform> _car; ///< Whose heading it takes while no camera looks.

private:
    void onLateUpdate() override;
};

/// The arena is always played in its heaviest weather.
class ArenaWeatherSetter : public engine::Component {
public:
    engine::Ref<engine::Slider> _weatherSlider;

private:
    void onStart() override;
    void onDestroy() override;
    engine::Routine setHeaviest();
};

namespace arena {

/// A countdown on the wall clock that goes on while the game is closed.
class Timer : public engine::Component {
public:
    engine::Event<> OnTimerUp, OnTimerStart;
    bool _saveToPP = true; ///< Keeps its start in the preferences.
    int _diffHours = 0, _diffMinutes = 1, _diffSec = 0;
    std::string PP_KEY = "LAST_TIME_SPIN";

    engine::Duration CurrentTime() const { return _currTime; }
    void StartTimer();
    /// Only says that it is up.
    void StopTimer() { OnTimerUp.raise(); }
    void AddTime(engine::Duration span) { startDateFromLastTime = startDateFromLastTime + span; }
    void SetTimerStart(bool running) { _startTimerLastTime = running; }
    bool IsTimeUp() { return CheckTimer() < engine::Duration::zero(); }
    /// Time left.
    engine::Duration CheckTimer();

private:
    void onCreate() override;
    void onUpdate() override;

    engine::Instant currentDate, startDateFromLastTime;
    engine::Duration _differenceFromLastTime{};
    bool _startTimerLastTime = false;
    engine::Duration _currTime{};
};

} // namespace arena
} // namespace game
