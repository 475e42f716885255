#pragma once

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"

namespace engine {
class Button;
class Graphic;
} // namespace engine

namespace game {

class FlyingCar;
class gameplayManager;
class QVL_CarControllerV3;

/// The HUD's button that arms and disarms flight: shown only for a car that can fly, bright while flight is armed. It
/// sits on an object that stays active, so that it hears every car change.
class FlyButton final : public engine::Component {
public:
    engine::Ref<engine::Button> _flyButton;
    engine::Ref<engine::Graphic> _flyImage;
    engine::Color _disabledColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color _enabledColor{1, 1, 1, 1};

    void Initialize(gameplayManager& hub);
    void UpdateCurrentCar(QVL_CarControllerV3* car);
    void RefreshState();

private:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void subscribeClick();
    void onChangeCar(QVL_CarControllerV3& car) { UpdateCurrentCar(&car); }
    void click();

    engine::Ref<FlyingCar> _flyingCar;
    bool _isInitialized = false;
};

} // namespace game
