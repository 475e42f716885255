#include "content/maps/arena/arena.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/screen.hpp"
#include "framework/localization/languages.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/modes/arena/arena_controller.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/state/game_context.hpp"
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

class ArenaScreens : public testing::TestWithParam<Shape> {
protected:
    /// Every text on show lies on the screen and fits its box; with MENU_SHOTS naming a folder, the screen is saved.
    void check(std::string_view screen) const {
        const std::string name = fmt::format("arena_{}_{}_{}", screen, GetParam().name,
                                             Languages::GetLanguage() == Languages::Language::Russian ? "ru" : "en");
        EXPECT_THAT(misplacedTexts(), testing::IsEmpty()) << name;
        if (const char* folder = std::getenv("MENU_SHOTS"))
            savePicture(std::filesystem::path(folder) / (name + ".png"));
    }
};

TEST_P(ArenaScreens, TheCountdownTheMatchTheModeWindowAndTheResultFitTheScreenInEveryLanguage) {
    Game game({.scene = "Arena in a language", .build = [] {
                   game::GameContext::Instance->SessionData.ArenaGameSettings = {
                       .BotsCount = 2, .MatchMode = game::MatchMode::DeathMatch};
                   arena::build();
               }});
    Screen::setSize(GetParam().size);
    if (std::getenv("MENU_SHOTS"))
        startGraphics();
    for (const auto language : {Languages::Language::English, Languages::Language::Russian}) {
        Languages::SetLanguage(language);
        game.run(1.5s);
        check("countdown");
        game.run(3s);
        check("match");

        click("Minimap");
        game.runFrames(2);
        click("Arena");
        game.runFrames(2);
        check("modes");
        click("Close arena");
        game.runFrames(2);
        click("Resume");
        game.runFrames(2);

        auto& match = *Object::findAny<game::ArenaController>();
        for (const Ref<game::BotManager>& bot : match.BotManagersPool())
            if (bot->object().isActive())
                bot->healthController().Die(nullptr);
        ASSERT_TRUE(game.runUntil([&] { return match.MatchEnded(); }, 5s));
        game.runFrames(2);
        check("result");
        // The same match again, for the next language.
        click("Play again");
        ASSERT_TRUE(game.runUntil(
            [] {
                const auto* next = Object::findAny<game::ArenaController>();
                return next && !next->MatchEnded() && Scene::timeSinceLoad() < 0.5f;
            },
            20s));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ArenaScreens, testing::ValuesIn(shapes),
                         [](const auto& shape) { return std::string(shape.param.name); });

} // namespace
} // namespace content
