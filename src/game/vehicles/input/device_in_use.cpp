#include "game/vehicles/input/device_in_use.hpp"

#include "engine/input/input.hpp"
#include "game/vehicles/car/driving_scene_manager.hpp"
#include "game/vehicles/input/input_manager.hpp"

#include <ranges>

namespace game {

using namespace engine;

namespace {

using ControllerType = QVL_Settings::ControllerType;

constexpr float pushedTravel = 0.5f; // Of a stick's, a trigger's or a button's full travel.

bool isPadType(ControllerType type) {
    return type == ControllerType::XBox360One || type == ControllerType::PS4;
}

bool wasTouched() {
    return std::ranges::any_of(Input::touches(), [](const Touch& touch) { return touch.phase == TouchPhase::Began; });
}

} // namespace

void DeviceInUse::update() {
    bool padWentDown = false;
    for (std::size_t index = 0; index < pushed_.size(); ++index) {
        const bool pushed = length(Gamepad::value(static_cast<GamepadControl>(index))) >= pushedTravel;
        padWentDown |= pushed && !pushed_[index];
        pushed_[index] = pushed;
    }

    const bool onPad = isPadType(QVL_Settings::Instance()->controllerType);
    if (!onPad && padWentDown)
        takeOver();
    else if (onPad && (Input::wasAnyPressed() || wasTouched() || !Gamepad::isConnected()))
        giveBack();
}

void DeviceInUse::takeOver() {
    before_ = QVL_Settings::Instance()->controllerType;
    // What the touch panel last handed on would otherwise stay held, as nothing that the gamepad's type reads writes
    // it.
    QVL_InputManager::GetInputs().SetInput(0, 0, 0, 0, 0, 0);
    // The engine gives every gamepad the one layout.
    QVL_SceneManager::SetController(static_cast<int>(ControllerType::XBox360One));
}

void DeviceInUse::giveBack() {
    QVL_SceneManager::SetController(static_cast<int>(*before_));
}

} // namespace game
