/*
 * Checks that the seven-day reward window and the timed events fit in each screen shape and
 * language. Each test prepares the save before the game starts, waits for the menu to settle, and
 * then opens and closes its window once per language. The reward window is opened through its
 * service, the events by clicking.
 */
#include "engine/platform/screen.hpp"
#include "engine/ui/controls/button.hpp"
#include "framework/localization/languages.hpp"
#include "game/progress/seven_day_reward.hpp"
#include "game/progress/time_limited_events_window.hpp"
#include "game/state/save/time_limited_events_data.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/screen_fit.hpp"

#include <fmt/format.h>

namespace content {
namespace {

using namespace engine;
using namespace support;
namespace Languages = qtx::Languages;

constexpr auto menuTime = 4s;

class RewardScreens : public testing::TestWithParam<ScreenShape> {
protected:
    void fitScreen() const { support::fitScreen(GetParam()); }
};

TEST_P(RewardScreens, TheSevenDayWindowFitsTheScreenInEveryLanguage) {
    Game game({.scene = "MainMenu", .save = [](game::PlayerProgress& record) {
                   // The window is switched on with two cells already unlocked, so unlocked and
                   // locked cells can be measured together.
                   record.SevenDaysRewardSettingsData.Enabled = true;
                   record.SevenDaysRewardProgressData.UnlockedCellsCount = 2;
               }});
    fitScreen();
    // The menu draws the cars' pictures meanwhile.
    game.run(menuTime);
    for (const auto& [language, code] : screenLanguages) {
        Languages::SetLanguage(language);
        // Opened after the language is set and hidden at the end of the pass, so that each
        // language gets a fresh showing.
        game.context().SevenDayRewardService->ShowWindow("test");
        game.runFrames(2);
        expectTextsFit("seven_days", GetParam(), code);
        game.context().SevenDayRewardService->HideWindow();
    }
}

TEST_P(RewardScreens, TheEventsAndTheirStartScreenFitTheScreenInEveryLanguage) {
    Game game({.scene = "MainMenu", .save = [](game::PlayerProgress& record) {
                   // The start is set 50 hours before the present moment, not to a fixed date, so
                   // the rotation stands at the same point whenever the test runs.
                   game::TimeLimitedEventsData::SetRotationStartUtc(record, WallClock::now() - 50h);
               }});
    fitScreen();
    // The menu draws the cars' pictures meanwhile.
    game.run(menuTime);
    for (const auto& [language, code] : screenLanguages) {
        Languages::SetLanguage(language);
        game.runFrames(2);
        click("Events");
        game.runFrames(2);
        expectTextsFit("events", GetParam(), code);
        // The second event is running.
        click(engine::Object::findAny<game::TimeLimitedEventsWindow>()->rows().at(1)->_beginButton->object());
        game.runFrames(2);
        expectTextsFit("event_start", GetParam(), code);
        // The start screen has to be gone before the next pass, which clicks Events again.
        click("Close event");
        game.runFrames(2);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RewardScreens, testing::ValuesIn(screenShapes), shapeName);

} // namespace
} // namespace content
