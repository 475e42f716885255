#pragma once

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"

namespace engine {
class Graphic;
}

namespace game {

/// The slow-motion button, which key X presses too. Every way into and out of slow motion leads through it.
class slowMotionTurn final : public engine::Component {
public:
    static inline engine::Ref<slowMotionTurn> instance;

    engine::Ref<engine::Object> timeChangerUI; ///< The slider that shows while it is on.
    engine::Ref<engine::Graphic> img;
    engine::Color colorOn;
    engine::Color colorOff;
    bool on = false;

    /// Toggles it, and reports that.
    void clickToggle();
    void toggleSlowmotion();

private:
    void onCreate() override { instance = this; }
    void onStart() override;
    void onUpdate() override;
};

} // namespace game
