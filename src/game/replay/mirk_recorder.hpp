#pragma once

#include "engine/core/component.hpp"

namespace game {

class copyField;
class QVL_UIJoystick;

/// The front of a gameplay scene's replay tools. It holds what steers their free camera.
class mirkRecorder : public engine::Component {
public:
    static inline engine::Ref<mirkRecorder> instance;

    engine::Ref<copyField> cloudsCam;     ///< The camera that draws the clouds behind whichever is in use.
    bool useMobileButton = false;         ///< The free camera takes the on-screen controls.
    bool useGamepad = false;              ///< Failing that, the gamepad; failing both, the mouse and keys.
    engine::Ref<QVL_UIJoystick> joyLeft;  ///< Moves it.
    engine::Ref<QVL_UIJoystick> joyRight; ///< Turns it.
    float upMovement = 0;                 ///< 1 climbs, -1 sinks.
    float fieldMovement = 0;              ///< 1 zooms out, -1 in.

private:
    void onCreate() override { instance = this; }
};

/// The player's own replay panel.
class playerMirkRecorder : public engine::Component {
public:
    static inline engine::Ref<playerMirkRecorder> instance;

private:
    void onCreate() override { instance = this; }
};

} // namespace game
