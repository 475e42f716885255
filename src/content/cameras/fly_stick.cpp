/*
 * Builds the stick as a disc with a smaller knob centred on it, and puts the joystick component on
 * the disc, the part that takes the touches.
 */
#include "content/cameras/fly_stick.hpp"

#include "game/vehicles/input/ui_joystick.hpp"

namespace content {

using namespace engine;

game::QVL_UIJoystick& addFlyStick(const Box& parent, std::string name, Anchor corner, std::string_view icon) {
    constexpr float size = 200;
    constexpr float knobSize = 84;
    // A corner radius of half the side turns a square into a circle: 100 for the disc of 200, 42
    // for the knob of 84.
    const auto circle = parent.image(roundedSprite(size / 2), Theme::hudPanel).named(std::move(name)).size(size, size);
    circle.inset(corner, Theme::large)->takesPointers = true;
    const auto knob = circle.image(roundedSprite(knobSize / 2), Theme::text).size(knobSize, knobSize);
    knob.at(Anchor::Center).icon(icon, Theme::iconSize, Theme::popup).at(Anchor::Center);

    auto& joystick = circle.add<game::QVL_UIJoystick>();
    joystick.backgroundSprite = circle.rect();
    joystick.handleSprite = knob.rect();
    return joystick;
}

} // namespace content
