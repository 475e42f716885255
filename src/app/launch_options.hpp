#pragma once

#include "engine/platform/screen.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct LaunchOptions {
    std::filesystem::path dataFolder;                 ///< Empty for the user's usual one.
    std::string scene = "InitScene";                  ///< The first scene.
    std::optional<int> car;                           ///< The id of the car to drive in place of the saved choice.
    engine::Vec2i size = engine::Screen::defaultSize; ///< Of the window.
};

} // namespace app
