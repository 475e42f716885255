#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"

#include <vector>

namespace engine {
class Button;
class Graphic;
} // namespace engine

namespace game {

class QVL_CarControllerV3;
class TweenStepController;

/// The HUD's button for the car's step controller with its number. It hides while none of the controller's parts is on
/// the car, and while the car is fast it dims and can only pause what is playing.
class TweenStepButton final : public engine::Component {
public:
    int _controllerID = 0;
    float _maxSpeedForInteraction = 30; ///< km/h.

    void OnClick();
    void RefreshState();
    void UpdateVisual(int step);
    void UpdateCurrentCar(QVL_CarControllerV3* car);
    void ApplyColor();
    void OnCarReset();

    TweenStepController* controller() const { return _controller.get(); }

private:
    /// A share of full brightness a second.
    static constexpr float dimmingRate = 2;
    /// How much of its brightness and opacity a fully dimmed button loses.
    static constexpr float dimmedLoss = 0.5f;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onUpdate() override;

    void GameplayManager_OnCarLoaded(QVL_CarControllerV3& car);
    bool isTooFast() const;
    void setInteractable(bool interactable);

    engine::Ref<TweenStepController> _controller;
    engine::Ref<engine::Button> _button;
    std::vector<engine::Ref<engine::Graphic>> _childImages;
    engine::Ref<QVL_CarControllerV3> _car;
    engine::Color _baseColor = engine::Color::white;
    float _currentDim = 0;
    bool _interactable = true;
};

/// Binds the listed buttons to the player's car again after a car change or a reset.
class TweenStepButtonRefresher final : public engine::Component {
public:
    std::vector<engine::Ref<TweenStepButton>> _tweenStepButtons;

    void RefreshButtons();

private:
    void onEnable() override;
    void onDisable() override;
    void onStart() override { RefreshButtons(); }

    void onChangeCar(QVL_CarControllerV3&) { RefreshButtons(); }
};

} // namespace game
