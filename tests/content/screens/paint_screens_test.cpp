#include "engine/platform/screen.hpp"
#include "framework/localization/languages.hpp"
#include "game/paint/paint_manager.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"

#include <fmt/format.h>

namespace content {
namespace {

using namespace engine;
using namespace support;
namespace Languages = qtx::Languages;

struct Shape {
    const char* name;
    Vec2i size;
};

constexpr Shape shapes[] = {{"16x9", {1280, 720}}, {"4x3", {1024, 768}}, {"20x9", {1600, 720}}};

class PaintScreens : public testing::TestWithParam<Shape> {};

/// Every text of every tab lies on the screen and fits its box. With MENU_SHOTS naming a folder, each tab is also saved
/// there, for a person to look at.
TEST_P(PaintScreens, EveryTabFitsTheScreenInEveryLanguage) {
    // Sized before the scene is built, which frames the car for the screen.
    const Vec2i size = GetParam().size;
    Game game({.scene = game::paintManager::sceneName, .beforeStart = [size] { Screen::setSize(size); }});
    const char* folder = std::getenv("MENU_SHOTS");
    if (folder)
        startGraphics();
    game.run(1s);
    for (const auto& [language, code] :
         {std::pair{Languages::Language::English, "en"}, std::pair{Languages::Language::Russian, "ru"}}) {
        Languages::SetLanguage(language);
        game.runFrames(2);
        for (const char* tab : {"Colour tab", "Decals tab", "Text tab", "Plate tab", "Wheels tab"}) {
            click(tab);
            game.runFrames(3);
            const std::string name = fmt::format("paint_{}_{}_{}", tab, GetParam().name, code);
            EXPECT_THAT(misplacedTexts(), testing::IsEmpty()) << name;
            if (folder)
                savePicture(std::filesystem::path(folder) / (name + ".png"));
        }
        // A stamp being placed brings out the knobs that move, turn and size it.
        click("Decals tab");
        game.runFrames(2);
        clickAt({Screen::size().x * 0.33f, Screen::size().y * 0.52f});
        game.runFrames(3);
        const std::string name = fmt::format("paint_stamp_{}_{}", GetParam().name, code);
        EXPECT_THAT(misplacedTexts(), testing::IsEmpty()) << name;
        if (folder)
            savePicture(std::filesystem::path(folder) / (name + ".png"));
        click("Apply");
        game.runFrames(2);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PaintScreens, testing::ValuesIn(shapes),
                         [](const auto& shape) { return std::string(shape.param.name); });

} // namespace
} // namespace content
