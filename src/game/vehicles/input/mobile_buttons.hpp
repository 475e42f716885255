#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"
#include "game/vehicles/input/inputs.hpp"

#include <vector>

namespace engine {
class RectTransform;
class Slider;
} // namespace engine

namespace game {

class QVL_UIController;
class QVL_UIJoystick;
class QVL_UISteeringWheelController;
class sliderController;

/// The HUD's touch panel. It shows the controls of the chosen touch mode and sums them up for the car; they answer to
/// the keyboard too, so this also serves a desktop. All but the brake and the two steering buttons may be left empty.
class QVL_MobileButtons : public engine::Component {
public:
    using Control = engine::Ref<QVL_UIController>;

    Control gasButton, gradualGasButton; ///< The two kinds of pedal; the one that is not in use is empty.
    Control brakeButton;
    Control leftButton, rightButton;
    engine::Ref<QVL_UISteeringWheelController> steeringWheel;
    Control handbrakeButton, handbrakeButtonBig;
    Control NOSButton, NOSButtonSteeringWheel; ///< Nitro: for the other modes, and for the wheel.
    std::vector<Control> buttonns;             ///< All that `ResetInput` lets go of.
    engine::Ref<engine::Object> gearButton;    ///< Hidden with the panel.
    engine::Ref<QVL_UIJoystick> joystick;
    engine::Ref<engine::Slider> slider; ///< Steers, -1..1.

    QVL_Inputs inputs; ///< The output.

    // What each source gives in this frame.
    float throttleInput = 0, brakeInput = 0, handbrakeInput = 0, boostInput = 1;
    float leftInput = 0, rightInput = 0, steeringWheelInput = 0, gyroInput = 0, joystickInput = 0, sliderInput = 0;
    bool canUseNos = false; ///< The player's car has nitro.

    /// The scene's panel, shown or not; null if it has none.
    static QVL_MobileButtons* Instance() { return instance.get(); }

    /// Lets go of every control.
    void ResetInput();
    /// Shows the controls if the car is driven through them, and hides them if not.
    void CheckController();
    void EnableButtons();
    void DisableButtons();
    /// Sums the sources up in `inputs`, if there is a car to drive.
    void FeedQVL();

    // Zero for an empty slot.
    static float GetInput(const Control& control);
    static engine::Vec2 GetInput(const engine::Ref<QVL_UIJoystick>& stick);

private:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    void layOut();
    void gather();
    float readTilt() const;
    float readSlider();

    static inline engine::Ref<QVL_MobileButtons> instance;

    engine::Ref<engine::RectTransform> _brakeButtonRect;
    engine::Vec2 orgBrakeButtonPos{0};
    engine::Ref<sliderController> _sliderController;
    bool keysMovedSlider_ = false;
};

} // namespace game
