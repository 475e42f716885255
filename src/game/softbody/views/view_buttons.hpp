#pragma once

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"

namespace engine {
class Graphic;
}

namespace game {

class QVL_CarControllerV3;

/// The HUD's x-ray button, which key F presses too.
class nodesShowerBtn final : public engine::Component {
public:
    static inline engine::Ref<nodesShowerBtn> instance;

    engine::Ref<engine::Object> nodesUI; ///< The overlay that shows with the view.
    engine::Ref<engine::Graphic> img;
    engine::Ref<engine::Graphic> imgAero; ///< Of the air-flow view's button.
    engine::Color on;
    engine::Color off;
    bool enb = false; ///< The view is on.

    void click();
    /// Shows or hides the air flowing over the car of the moment.
    void aeroShowClick();

private:
    void onCreate() override { instance = this; }
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
    void switchOff(QVL_CarControllerV3& newCar);
};

/// The HUD's button for the view of the nodes and beams.
class beamsShowerBtn final : public engine::Component {
public:
    static inline engine::Ref<beamsShowerBtn> instance;

    engine::Ref<engine::Graphic> icn;
    engine::Color onColor;
    engine::Color offColor;

    void click();

private:
    void onCreate() override;
};

} // namespace game
