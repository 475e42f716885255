#include "engine/input/axes.hpp"

#include "engine/input/gamepad.hpp"
#include "engine/input/input.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr float keyRate = 3;         // Units a second at which keys move an axis, out and back.
constexpr float mouseScale = 0.1f;   // Units a pixel, and a notch of the wheel.
constexpr float buttonTravel = 0.5f; // From here on an axis counts as a held button.

template <Key... keys>
float anyOf() {
    return (Input::isHeld(keys) || ...) ? 1 : 0;
}

template <GamepadControl control, int component = 0>
float pad() {
    return Gamepad::value(control)[component];
}

struct AxisDefinition {
    std::string_view name;
    float (*read)();
    bool gradual = false;
};

using enum GamepadControl;

// The sticks are not part of "Horizontal" and "Vertical": the game adds them itself, through its actions.
constexpr auto definitions = std::to_array<AxisDefinition>({
    {"Horizontal", [] { return anyOf<Key::D, Key::RightArrow>() - anyOf<Key::A, Key::LeftArrow>(); }, true},
    {"Vertical", [] { return anyOf<Key::W, Key::UpArrow>() - anyOf<Key::S, Key::DownArrow>(); }, true},
    {"Mouse X", [] { return Input::mouseDelta().x * mouseScale; }},
    {"Mouse Y", [] { return Input::mouseDelta().y * mouseScale; }},
    {"Mouse ScrollWheel", [] { return Input::wheel().y * mouseScale; }},
    {"Submit", &anyOf<Key::Return, Key::KeypadEnter>},
    {"Cancel", &anyOf<Key::Escape>},

    {"Pad Left X", &pad<LeftStick, 0>},
    {"Pad Left Y", &pad<LeftStick, 1>},
    {"Pad Right X", &pad<RightStick, 0>},
    {"Pad Right Y", &pad<RightStick, 1>},
    {"Pad Left Trigger", &pad<LeftTrigger>},
    {"Pad Right Trigger", &pad<RightTrigger>},
    {"Pad DPad X", [] { return pad<DPadRight>() - pad<DPadLeft>(); }},
    {"Pad DPad Y", [] { return pad<DPadUp>() - pad<DPadDown>(); }},
    {"Pad DPad Left", &pad<DPadLeft>},
    {"Pad DPad Right", &pad<DPadRight>},
    {"Pad DPad Up", &pad<DPadUp>},
    {"Pad DPad Down", &pad<DPadDown>},
    {"Pad North", &pad<North>},
    {"Pad East", &pad<East>},
    {"Pad South", &pad<South>},
    {"Pad West", &pad<West>},
    {"Pad Left Shoulder", &pad<LeftShoulder>},
    {"Pad Right Shoulder", &pad<RightShoulder>},
    {"Pad Left Stick", &pad<LeftStickPress>},
    {"Pad Right Stick", &pad<RightStickPress>},
    {"Pad Start", &pad<Start>},
    {"Pad Select", &pad<Select>},
});

/// Pressing the opposite way starts from the middle, so that steering answers at once.
float follow(float value, float target, float seconds) {
    return moveTowards(value * target < 0 ? 0 : value, target, keyRate * seconds);
}

} // namespace

Axes::Axes() : readings_(definitions.size()) {}

void Axes::update(float seconds) {
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        AxisReading& reading = readings_[i];
        reading.raw = definitions[i].read();
        reading.smoothed = definitions[i].gradual ? follow(reading.smoothed, reading.raw, seconds) : reading.raw;
        reading.wasHeld = std::exchange(reading.held, std::abs(reading.raw) >= buttonTravel);
    }
}

const AxisReading& Axes::operator[](std::string_view name) const {
    const auto found = std::ranges::find(definitions, name, &AxisDefinition::name);
    if (found == definitions.end())
        throw std::invalid_argument(fmt::format("There is no input axis \"{}\"", name));
    return readings_[found - definitions.begin()];
}

} // namespace engine
