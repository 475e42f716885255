#include "engine/input/key.hpp"

#include <array>

namespace engine {
namespace {

// clang-format off
constexpr auto names = std::to_array<std::string_view>({
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z", "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8",
    "Digit9", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Keypad0", "Keypad1",
    "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9", "KeypadPlus",
    "KeypadMinus", "KeypadEnter", "Space", "Return", "Escape", "Backspace", "Tab", "Insert", "Delete", "Home", "End",
    "PageUp", "PageDown", "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "LeftShift", "RightShift", "LeftControl",
    "RightControl", "LeftAlt", "RightAlt", "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon",
    "Quote", "BackQuote", "Comma", "Period", "Slash",
});
// clang-format on
static_assert(names.size() == keyCount);

constexpr auto table = [] {
    std::array<EnumName<Key>, keyCount> rows{};
    for (std::size_t i = 0; i < keyCount; ++i)
        rows[i] = {static_cast<Key>(i), names[i]};
    return rows;
}();

} // namespace

std::span<const EnumName<Key>> enumNames(Key) {
    return table;
}

} // namespace engine
