#pragma once

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"

namespace engine {
class Button;
class Graphic;
} // namespace engine

namespace game {

class gameplayManager;
class QVL_CarControllerV3;
class TurretShot;

/// The HUD's fire button: shown only for a car with a gun, and grey while the gun cools down. It sits on an object that
/// stays active, so that it hears every car change.
class TurretShotButtton final : public engine::Component {
public:
    engine::Ref<engine::Button> _shotButton;
    engine::Ref<engine::Graphic> _shotImage;
    engine::Color _disabledColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color _enabledColor{1, 1, 1, 1};

    void Initialize(gameplayManager& hub);
    void RefreshState();
    bool hasGun() const { return static_cast<bool>(_turretShot); }

private:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void bindCar(QVL_CarControllerV3* car);
    void onChangeCar(QVL_CarControllerV3& car) { bindCar(&car); }
    void fire();

    engine::Ref<TurretShot> _turretShot;
    bool _isInitialized = false;
};

} // namespace game
