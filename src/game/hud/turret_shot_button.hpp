#pragma once

#include "engine/math/color.hpp"
#include "game/hud/car_feature_button.hpp"

namespace engine {
class Graphic;
}

namespace game {

class TurretShot;

/// The HUD's fire button: shown only for a car with a gun, and grey while the gun cools down.
class TurretShotButtton final : public CarFeatureButton {
public:
    engine::Ref<engine::Button> _shotButton;
    engine::Ref<engine::Graphic> _shotImage;
    engine::Color _disabledColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color _enabledColor{1, 1, 1, 1};

    void RefreshState();
    bool hasGun() const { return static_cast<bool>(_turretShot); }

private:
    engine::Button* clickable() const override { return _shotButton ? &*_shotButton : nullptr; }
    void bindCar(QVL_CarControllerV3* car) override;
    bool isBound() const override { return hasGun(); }
    void refresh() override { RefreshState(); }
    void click() override;

    engine::Ref<TurretShot> _turretShot;
};

} // namespace game
