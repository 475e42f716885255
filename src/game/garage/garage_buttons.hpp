#pragma once

#include "engine/core/component.hpp"

namespace engine {
class Button;
}

namespace game {

class GarageManager;
struct CarData;
struct PlayerProgress;

/// Drives the chosen car: in the running level, or in the map or scenario chosen in the menu.
class RaceButton : public engine::Component {
public:
    static inline engine::StaticEvent<> OnClick;
    static inline engine::StaticEvent<> OnClickLoadCar; ///< The car was changed inside a running level.

    engine::Ref<GarageManager> _garageManager;
    engine::Ref<engine::Button> _raceButton;

    void LoadCar();

private:
    void onStart() override;
};

/// Takes the chosen car to the paint shop.
class TuningButton : public engine::Component {
public:
    static constexpr const char* paintScene = "one paint";
    static inline engine::StaticEvent<> OnClick;

    engine::Ref<GarageManager> _garageManager;
    engine::Ref<engine::Button> _tunningButton;

    void OpenTuning();

private:
    void onStart() override;
};

/// Unlocks the chosen car for one rewarded ad.
class UnlockCarButton : public engine::Component {
public:
    engine::Ref<GarageManager> _garageManager;
    engine::Ref<engine::Button> _unlockButton;

    void Click();

private:
    void onStart() override;
    void Unlock();
};

/// Reports how the garage of the main menu was left.
class MainMenuGarageAnalytics : public engine::Component {
private:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onCarChanged(const CarData& car);
    void onRace();
    void onTuning();

    int _initialSelectedCar = 0;
    int _currentSelectedCar = 0;
};

/// Keeps the car that the in-level garage opened with and the one chosen since.
class ChangeCarAnalyticEvent : public engine::Component {
public:
    engine::Ref<GarageManager> _garageManager;

private:
    void onEnable() override;
    void onDisable() override;
    void onOpenGarage(bool open);
    void onCarChanged(const CarData& car);

    int _initialSelectedCar = 0;
    int _currentSelectedCar = 0;
};

} // namespace game
