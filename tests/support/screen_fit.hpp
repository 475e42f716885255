#pragma once

#include "engine/math/vector.hpp"
#include "framework/localization/languages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace support {

// For the tests that every screen fits every shape of screen in every language.

/// A shape of screen that the screens must fit, by the name that its tests and pictures go by.
struct ScreenShape {
    const char* name;
    engine::Vec2i size;
};

inline constexpr ScreenShape screenShapes[] = {{"16x9", {1280, 720}}, {"4x3", {1024, 768}}, {"20x9", {1600, 720}}};

/// The game's languages, each with the code that its pictures go by.
inline constexpr std::pair<qtx::Languages::Language, const char*> screenLanguages[] = {
    {qtx::Languages::Language::English, "en"}, {qtx::Languages::Language::Russian, "ru"}};

/// Names the tests of a suite that takes a shape after it:
/// `INSTANTIATE_TEST_SUITE_P(Shapes, Suite, testing::ValuesIn(screenShapes), shapeName)`.
inline std::string shapeName(const testing::TestParamInfo<ScreenShape>& info) {
    return info.param.name;
}

/// Gives the screen that shape; when pictures are asked for, starts the renderer too. Once the game runs.
void fitScreen(const ScreenShape& shape);

/// Every text on show must lie on the screen and fit its box. When pictures are asked for, the screen is saved too, as
/// `name`.png.
void expectTextsFit(const std::string& name);
/// The same, named `<screen>_<shape>_<language>`, or without the language where it is null.
void expectTextsFit(std::string_view screen, const ScreenShape& shape, const char* language = nullptr);

} // namespace support
