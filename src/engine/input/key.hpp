#pragma once

#include "engine/text/enum_names.hpp"

#include <cstdint>
#include <span>

namespace engine {

/// A key by its place on a US keyboard, so that WASD is where the hand expects it in any layout. A phone's back button
/// is `Escape`.
// clang-format off
enum class Key : std::uint8_t {
    None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Digit0, Digit1, Digit2, Digit3,
    Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Keypad0,
    Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, KeypadPlus, KeypadMinus,
    KeypadEnter, Space, Return, Escape, Backspace, Tab, Insert, Delete, Home, End, PageUp, PageDown, LeftArrow,
    RightArrow, UpArrow, DownArrow, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, Minus, Equals,
    LeftBracket, RightBracket, Backslash, Semicolon, Quote, BackQuote, Comma, Period, Slash,
};
// clang-format on

inline constexpr std::size_t keyCount = static_cast<std::size_t>(Key::Slash) + 1;

std::span<const EnumName<Key>> enumNames(Key);

} // namespace engine
