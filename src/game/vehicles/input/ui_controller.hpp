#pragma once

#include "engine/input/key.hpp"
#include "engine/ui/pointer_event.hpp"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Slider;
} // namespace engine

namespace game {

/// A pedal or button of the touch panel, whose output rises while it is held. With a slider on its object, the output
/// is how far up the finger is.
class QVL_UIController : public engine::Component, public engine::PressHandler {
public:
    enum class ButtonType { None, Gas, Break };

    /// Raised as a finger or a key presses any of them.
    static inline engine::StaticEvent<ButtonType> OnPressButton;

    engine::Key _keyCode = engine::Key::None;      ///< Presses it too.
    engine::Key secondKeyCode = engine::Key::None; ///< So does this one.
    ButtonType _buttonType = ButtonType::None;     ///< What listeners are told.
    float input = 0;                               ///< The output, 0..1.
    bool pressing = false;                         ///< It is held.
    float multiplierSensitivity = 1;               ///< Of both rates; 5 on an object named "Gas".
    bool testMode = false;                         ///< It looks held all the time.

    // How it looks released and held.
    bool changeSize = false;
    float initSize = 1, newSize = 1;
    bool changeAlpha = false;
    float initAlpha = 1, newAlpha = 1;
    engine::Ref<engine::CanvasGroup> groupCanvas; ///< Takes the alpha.
    bool changeLocalPos = false;
    engine::Vec3 initP{0}, newP{0};        ///< Local positions.
    engine::Vec3 initR{0}, newR{0};        ///< Local Euler angles.
    engine::Ref<engine::RectTransform> tr; ///< Takes the pose.

    // These raise no event.
    void SetPressing(bool held) { pressing = held; }
    void OnPress(bool held) { pressing = held; }

    /// How fast the output rises and falls, a second, before the multiplier.
    static float sensitivity();
    static float gravity();

private:
    void onCreate() override;
    void onUpdate() override;
    void onDisable() override;
    void onFocus(bool focused) override;
    void onPointerDown(const engine::PointerEvent&) override { press(); }
    void onPointerUp(const engine::PointerEvent&) override { pressing = isKeyHeld(); }

    void press();
    bool isKeyHeld() const;
    void followKeys();
    void showHeld(bool held);
    float nextInput();

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Slider> slider;
    std::optional<bool> shownHeld_;
};

} // namespace game
