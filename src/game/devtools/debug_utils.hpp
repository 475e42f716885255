#pragma once

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"
#include "engine/ui/immediate_gui.hpp"

#include <memory>
#include <string_view>

namespace engine {
class Graphic;
class Material;
class MeshRenderer;
class Text;
} // namespace engine

namespace game {

class QVL_CarControllerV3;
class QVL_UIController;

// Developers' test and tuning tools that scenes may carry. Nothing in the game calls them.

/// The frame rate in the top right corner, averaged over `updateInterval`, kept across scenes.
class FPSCounter final : public engine::Component {
public:
    static inline engine::Ref<FPSCounter> instance;

    float updateInterval = 0.5f; ///< Game seconds.
    float accum = 0;
    int frames = 0;
    float timeLeft = 0;
    float fps = 0;
    int fontSize = 44;
    float xOffset = 100;
    float yOffset = 10;
    engine::Color textColor = engine::Color::white;
    engine::Color outlineColor = engine::Color::black;
    int outlineWidth = 1;
    engine::GuiStyle style;
    engine::GuiStyle outlineStyle;
    float textWidth = 0;
    std::string displayText = "FPS: 000"; ///< Only measured.

    /// Makes the counter unless there is one.
    static void Initialize();
    /// "FPS: 60".
    std::string text() const;

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onDestroy() override;
    void onGui();
    void makeStyles();

    bool started_ = false;
    bool measured_ = false;
};

/// Writes to the log only in development builds.
namespace DevelopmentLogger {
void Log(std::string_view message);
}

/// Shows the physics step.
class FixedDelaTimeView final : public engine::Component {
public:
    engine::Ref<engine::Text> _text;

private:
    void onUpdate() override;
};

/// Switches the scene's collision between the usual and the light path, or the light path onto the graphics device.
class fixedTickRateBtn final : public engine::Component {
public:
    engine::Ref<engine::Graphic> img;
    engine::Color onColor;
    engine::Color offColor;
    bool gpu = false;

    void click();
};

/// Mirrors the car's inputs on the touch buttons, to show what a recorded or scripted drive presses. Starts hidden.
class emulateMobile final : public engine::Component {
public:
    engine::Ref<QVL_UIController> gasButton;
    engine::Ref<QVL_UIController> brakeButton;
    engine::Ref<QVL_UIController> leftButton;
    engine::Ref<QVL_UIController> rightButton;
    engine::Ref<QVL_CarControllerV3> car;

private:
    void onCreate() override;
    void onUpdate() override;
};

/// Buttons that hide the player's car, its panels or its wheels.
class disableCar final : public engine::Component {
public:
    engine::Ref<engine::Object> obj;
    std::vector<engine::Ref<engine::MeshRenderer>> rends;
    engine::Ref<engine::Object> wheels;

    void disabl();
    void disablRends();
    void disablWheels();

private:
    void onStart() override;
};

/// Logs when its object is switched off.
class OnDisableDebug final : public engine::Component {
    void onDisable() override;
};

/// Drives a material's wave from sliders.
class SliderTest final : public engine::Component {
public:
    std::shared_ptr<engine::Material> mat;

    void onValueChanged(float v);
    void ChangeSpeed(float v);
    void ChangeFrequency(float v);
};

/// Names its children "item0", "item1" ... in their order.
class renameObjects final : public engine::Component {
    void onCreate() override;
};

/// Removes every `clearN`-th child.
class clearTool final : public engine::Component {
public:
    int clearN = 2;

    void clear();
};

} // namespace game
