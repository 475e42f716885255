#pragma once

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"
#include "engine/ui/immediate_gui.hpp"

#include <memory>
#include <string_view>

namespace engine {
class Graphic;
class Material;
class Text;
} // namespace engine

namespace game {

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
