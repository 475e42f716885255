#pragma once

#include "engine/math/color.hpp"
#include "game/hud/car_feature_button.hpp"

namespace engine {
class Graphic;
}

namespace game {

class FlyingCar;

/// The HUD's button that arms and disarms flight: shown only for a car that can fly, bright while flight is armed.
class FlyButton final : public CarFeatureButton {
public:
    engine::Ref<engine::Button> _flyButton;
    engine::Ref<engine::Graphic> _flyImage;
    engine::Color _disabledColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color _enabledColor{1, 1, 1, 1};

    void UpdateCurrentCar(QVL_CarControllerV3* car) { bindCar(car); }
    void RefreshState();

private:
    engine::Button* clickable() const override { return _flyButton ? &*_flyButton : nullptr; }
    void bindCar(QVL_CarControllerV3* car) override;
    bool isBound() const override { return static_cast<bool>(_flyingCar); }
    void refresh() override { RefreshState(); }
    void click() override;

    engine::Ref<FlyingCar> _flyingCar;
};

} // namespace game
