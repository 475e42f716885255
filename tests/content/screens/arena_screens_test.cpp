/*
 * Walks through an arena match in each language and on each screen shape, and checks at four
 * moments that the texts fit: countdown, match, mode window and result. One game serves both
 * languages, so the loop ends by starting the match again and waiting for the new one to load.
 */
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
#include "support/screen_fit.hpp"

#include <fmt/format.h>

namespace content {
namespace {

using namespace engine;
using namespace support;
namespace Languages = qtx::Languages;

class ArenaScreens : public testing::TestWithParam<ScreenShape> {
protected:
    /// In the language on show.
    void check(std::string_view screen) const {
        // The moment, the screen shape and the language together tell the results apart, as in
        // "arena_match" with "ru".
        expectTextsFit(fmt::format("arena_{}", screen), GetParam(),
                       Languages::GetLanguage() == Languages::Language::Russian ? "ru" : "en");
    }
};

TEST_P(ArenaScreens, TheCountdownTheMatchTheModeWindowAndTheResultFitTheScreenInEveryLanguage) {
    Game game({.scene = "Arena in a language", .build = [] {
                   // The settings are in place before the arena is built from them.
                   game::GameContext::Instance->SessionData.ArenaGameSettings = {
                       .BotsCount = 2, .MatchMode = game::MatchMode::DeathMatch};
                   arena::build();
               }});
    fitScreen(GetParam());
    for (const auto language : {Languages::Language::English, Languages::Language::Russian}) {
        Languages::SetLanguage(language);
        // The steps are timed from the scene's load: 1.5 s falls in the countdown, and 3 s more in
        // the match.
        game.run(1.5s);
        check("countdown");
        game.run(3s);
        check("match");

        // The mode window is reached by way of the minimap, and the way back ends with Resume so
        // that the match goes on.
        click("Minimap");
        game.runFrames(2);
        click("Arena");
        game.runFrames(2);
        check("modes");
        click("Close arena");
        game.runFrames(2);
        click("Resume");
        game.runFrames(2);

        // Looked up anew in each round, since playing again brings a new controller. Bots in the
        // pool that aren't active take no part and are passed over.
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
                // During the change there may be no controller, or still the old one whose match
                // has ended. The limit on the time since the load leaves the next round's first
                // 1.5 s inside the countdown, at 2 s at the latest.
                const auto* next = Object::findAny<game::ArenaController>();
                return next && !next->MatchEnded() && Scene::timeSinceLoad() < 0.5f;
            },
            20s));
    }
}

// Runs the whole walk once for each screen shape.
INSTANTIATE_TEST_SUITE_P(Shapes, ArenaScreens, testing::ValuesIn(screenShapes), shapeName);

} // namespace
} // namespace content
