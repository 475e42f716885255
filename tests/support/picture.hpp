#pragma once

#include "engine/platform/image.hpp"
#include "engine/render/graphics.hpp"

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

inline void PrintTo(const Color32& color, std::ostream* out) {
    *out << "(" << +color.r << ", " << +color.g << ", " << +color.b << ", " << +color.a << ")";
}

} // namespace engine

namespace support {

// These need a `World`, and no display.

/// Starts the real renderer, if it is not running. Frames stay quick, because only captures are drawn.
engine::Graphics& startGraphics();

/// What the screen would show now, at `Screen::size`. The overlay is that of the last frame that was run.
engine::Image takePicture();
/// The same as a PNG file, to look at.
void savePicture(const std::filesystem::path& file);

// For looking at what a test shows. The one switch is DENTWORKS_SHOTS: when it names a folder, the tests save pictures
// of what they show there, for a person to look at. Without it, none is taken and no renderer is started.

/// The folder named by DENTWORKS_SHOTS, if any.
std::optional<std::filesystem::path> shotsFolder();
/// Starts the renderer if pictures are asked for: early, so that what is drawn over several frames is whole at the
/// first shot.
void startGraphicsForShots();
/// When pictures are asked for, saves the screen as `name`.png in their folder. With `eye` and `target`, from a
/// camera of its own that stays for later shots of the same scene.
void shootIfAsked(const std::string& name);
void shootIfAsked(const std::string& name, engine::Vec3 eye, engine::Vec3 target);

/// The pixel at a place given in shares of the width and height, from the bottom left.
engine::Color32 colorAt(const engine::Image& picture, float x, float y);
/// 0..1.
float brightnessAt(const engine::Image& picture, float x, float y);

/// `EXPECT_THAT(colorAt(picture, 0.5f, 0.5f), IsColor(Color::red))`; the tolerance is in steps of 1 / 255.
MATCHER_P2(IsColor, expected, tolerance, "") {
    const engine::Vec4 difference = abs(arg.toColor().toVector() - engine::Color(expected).toVector());
    return all(lessThanEqual(difference * 255.f, engine::Vec4(tolerance)));
}

inline auto IsColor(engine::Color expected) {
    return IsColor(expected, 3);
}

} // namespace support
