#include "engine/input/input_state.hpp"

#include "engine/core/time.hpp"

namespace engine {

bool ButtonState::set(bool down) {
    if (down == held) {
        repeated = down;
        return true;
    }
    if (changed)
        return false;
    held = down;
    changed = true;
    return true;
}

void InputState::pollInput() {
    forgetLastFrame();
    while (!queue.empty() && queue.front()(*this))
        queue.pop_front();
    axes.update(Time::unscaledDelta());
}

void InputState::forgetLastFrame() {
    std::ranges::for_each(keys, &ButtonState::beginFrame);
    std::ranges::for_each(mouseButtons, &ButtonState::beginFrame);
    for (auto& [pad, controls] : gamepads)
        for (GamepadControlState& control : controls)
            control.pushed.beginFrame();
    typedText.clear();
    mouseDelta = wheel = {};
    std::erase_if(pointers, std::mem_fn(&Touch::isOver));
    for (Touch& pointer : pointers) {
        pointer.phase = TouchPhase::Stationary;
        pointer.delta = {};
    }
}

Touch* InputState::findPointer(int id) {
    const auto found = std::ranges::find(pointers, id, &Touch::id);
    return found == pointers.end() ? nullptr : &*found;
}

bool InputState::movePointer(Touch& pointer, Vec2 position) {
    if (position == pointer.position && !pointer.isOver())
        return true;
    // A press is seen where it fell, and a release where it was made.
    if (pointer.phase == TouchPhase::Began || pointer.isOver())
        return false;
    pointer.delta += position - pointer.position;
    pointer.position = position;
    pointer.phase = TouchPhase::Moved;
    return true;
}

bool InputState::moveMouse(Vec2 position) {
    if (Touch* mouse = findPointer(Touch::mouseId); mouse && !movePointer(*mouse, position))
        return false;
    if (std::exchange(mouseSeen_, true))
        mouseDelta += position - mousePosition;
    mousePosition = position;
    return true;
}

bool InputState::setMouseButton(MouseButton which, bool down) {
    if (which != MouseButton::Left)
        return button(which).set(down);
    if (!down)
        return endPointer(Touch::mouseId, TouchPhase::Ended);
    if (const Touch* mouse = findPointer(Touch::mouseId))
        return !mouse->isOver();
    if (!button(which).set(true))
        return false;
    pointers.push_back({.id = Touch::mouseId, .position = mousePosition});
    return true;
}

bool InputState::placeFinger(int id, Vec2 position) {
    if (Touch* finger = findPointer(id)) {
        if (!movePointer(*finger, position))
            return false;
        if (mouseFinger_ == id)
            mouseDelta += position - std::exchange(mousePosition, position);
        return true;
    }
    if (std::ranges::all_of(pointers, &Touch::isOver)) {
        if (!button(MouseButton::Left).set(true))
            return false;
        mouseFinger_ = id;
        mousePosition = position;
    }
    pointers.insert(std::ranges::find(pointers, Touch::mouseId, &Touch::id), {.id = id, .position = position});
    return true;
}

bool InputState::endPointer(int id, TouchPhase phase) {
    Touch* pointer = findPointer(id);
    if (!pointer || pointer->isOver())
        return true;
    if (pointer->phase == TouchPhase::Began)
        return false;
    pointer->phase = phase;
    if (mouseFinger_ == id)
        mouseFinger_.reset();
    const Touch* mouse = findPointer(Touch::mouseId);
    button(MouseButton::Left).set(mouseFinger_ || (mouse && !mouse->isOver()));
    return true;
}

bool InputState::releaseAll() {
    const bool justPressed = std::ranges::any_of(keys, &ButtonState::wasPressed) ||
                             std::ranges::any_of(mouseButtons, &ButtonState::wasPressed) ||
                             std::ranges::count(pointers, TouchPhase::Began, &Touch::phase) > 0;
    if (justPressed)
        return false;
    for (const Touch& pointer : pointers)
        endPointer(pointer.id, TouchPhase::Canceled);
    for (ButtonState& state : keys)
        state.set(false);
    for (ButtonState& state : mouseButtons)
        state.set(false);
    for (auto& [pad, controls] : gamepads)
        controls = {};
    return true;
}

} // namespace engine
