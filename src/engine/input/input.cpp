/*
 * Has two sides that meet in `InputState`: `Input` reads the current state, and `InputFeed` queues
 * functions that change it. Each queued function returns whether it could be applied, and false
 * means that it has to wait. A value that has been fed can therefore be read only once its change
 * has been applied.
 */
#include "engine/input/input.hpp"

#include "engine/input/input_state.hpp"

namespace engine {
namespace {

InputState& state() {
    return engineSystem<InputState>();
}

/// For a change that never has to wait.
void enqueuePlain(auto change) {
    // Changes that add up or simply overwrite can share a frame with others, so the answer here is
    // true in every case.
    enqueue([change](InputState& input) {
        change(input);
        return true;
    });
}

} // namespace

bool Input::isHeld(Key key) {
    return state().key(key).held;
}

bool Input::wasPressed(Key key) {
    return state().key(key).wasPressed();
}

bool Input::wasReleased(Key key) {
    return state().key(key).wasReleased();
}

bool Input::wasPressedOrRepeated(Key key) {
    // The first press and the repeats that follow are kept apart in the state, so both are
    // checked.
    return wasPressed(key) || state().key(key).repeated;
}

bool Input::wasAnyPressed() {
    // Keys and mouse buttons count here; touches and gamepads do not.
    return std::ranges::any_of(state().keys, &ButtonState::wasPressed) ||
           std::ranges::any_of(state().mouseButtons, &ButtonState::wasPressed);
}

const std::string& Input::typedText() {
    // This is the live string, to which later text is appended; copy it to keep it.
    return state().typedText;
}

void Input::setTextEntry(bool on) {
    state().textEntry = on;
}

bool Input::isTextEntryOn() {
    return state().textEntry;
}

bool Input::isHeld(MouseButton button) {
    return state().button(button).held;
}

bool Input::wasPressed(MouseButton button) {
    return state().button(button).wasPressed();
}

bool Input::wasReleased(MouseButton button) {
    return state().button(button).wasReleased();
}

Vec2 Input::mousePosition() {
    return state().mousePosition;
}

Vec2 Input::mouseDelta() {
    return state().mouseDelta;
}

Vec2 Input::wheel() {
    return state().wheel;
}

void Input::setCursorLocked(bool locked) {
    // This records the wish in the state and does not itself touch the cursor.
    state().cursorLocked = locked;
}

bool Input::isCursorLocked() {
    return state().cursorLocked;
}

std::span<const Touch> Input::touches() {
    const std::span<const Touch> all = pointers();
    // The list is cut at the mouse's entry, so this relies on fingers coming before it. With no
    // mouse entry, `find` returns the end and the whole list counts.
    return {all.begin(), std::ranges::find(all, Touch::mouseId, &Touch::id)};
}

std::span<const Touch> Input::pointers() {
    // The span looks straight into the state, so it must not be kept while the list changes.
    return state().pointers;
}

Vec3 Input::acceleration() {
    return state().acceleration;
}

float Input::axis(std::string_view name) {
    // Differs from `axisRaw` for the gradual axes alone: 0.1 s after D goes down, "Horizontal" is
    // 3 * 0.1 = 0.3 here and 1 there.
    return state().axes[name].smoothed;
}

float Input::axisRaw(std::string_view name) {
    return state().axes[name].raw;
}

bool Input::isButtonHeld(std::string_view name) {
    return state().axes[name].held;
}

bool Input::wasButtonPressed(std::string_view name) {
    const AxisReading& reading = state().axes[name];
    // An axis is held from 0.5 on, in either direction, so a trigger going from 0.4 to 0.6 between
    // two updates counts as pressed in the second.
    return reading.held && !reading.wasHeld;
}

bool Input::wasButtonReleased(std::string_view name) {
    const AxisReading& reading = state().axes[name];
    return !reading.held && reading.wasHeld;
}

void InputFeed::key(Key key, bool down) {
    if (key != Key::None)
        enqueue([=](InputState& input) { return input.key(key).set(down); });
}

void InputFeed::text(std::string text) {
    // The queued function owns the text, as it may run after the caller's string is gone.
    enqueuePlain([text = std::move(text)](InputState& input) { input.typedText += text; });
}

void InputFeed::mouseMove(Vec2 position) {
    enqueue([=](InputState& input) { return input.moveMouse(position); });
}

void InputFeed::mouseMoveBy(Vec2 delta) {
    // Adds to the movement and leaves `mousePosition` alone, unlike `mouseMove`.
    enqueuePlain([=](InputState& input) { input.mouseDelta += delta; });
}

void InputFeed::mouseButton(MouseButton button, bool down) {
    enqueue([=](InputState& input) { return input.setMouseButton(button, down); });
}

void InputFeed::wheel(Vec2 notches) {
    enqueuePlain([=](InputState& input) { input.wheel += notches; });
}

void InputFeed::touch(int id, Vec2 position) {
    // Landing and moving come through this one call, which passes on no phase.
    enqueue([=](InputState& input) { return input.placeFinger(id, position); });
}

void InputFeed::liftTouch(int id) {
    enqueue([=](InputState& input) { return input.endPointer(id, TouchPhase::Ended); });
}

void InputFeed::acceleration(Vec3 acceleration) {
    enqueuePlain([=](InputState& input) { input.acceleration = acceleration; });
}

void InputFeed::releaseAll() {
    // Queued like the other changes, so nothing is let go of at the moment of the call.
    enqueue(&InputState::releaseAll);
}

} // namespace engine
