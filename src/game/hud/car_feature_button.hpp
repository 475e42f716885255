#pragma once

#include "engine/core/component.hpp"

namespace engine {
class Button;
}

namespace game {

class gameplayManager;
class QVL_CarControllerV3;

/// A HUD button that belongs to a feature only some cars have. It follows the hub's car, shows itself only for a car
/// that has the feature, and sits on an object that stays active, so that it hears every car change.
class CarFeatureButton : public engine::Component {
public:
    /// Binds to the car of that hub, or of the hub singleton when that one has none.
    void Initialize(gameplayManager& hub);

protected:
    virtual engine::Button* clickable() const = 0;
    /// Takes the feature from the car, which may be none, and refreshes.
    virtual void bindCar(QVL_CarControllerV3* car) = 0;
    virtual bool isBound() const = 0;
    virtual void refresh() = 0;
    virtual void click() = 0;

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    static QVL_CarControllerV3* hubCar();
    void subscribeClick();
    void onClick() { click(); }
    void onChangeCar(QVL_CarControllerV3& car) { bindCar(&car); }

    bool _isInitialized = false;
};

} // namespace game
