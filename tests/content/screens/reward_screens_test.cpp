#include "engine/platform/screen.hpp"
#include "engine/ui/controls/button.hpp"
#include "framework/localization/languages.hpp"
#include "game/progress/seven_day_reward.hpp"
#include "game/progress/time_limited_events_window.hpp"
#include "game/state/save/time_limited_events_data.hpp"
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

constexpr auto menuTime = 4s;
constexpr Shape shapes[] = {{"16x9", {1280, 720}}, {"4x3", {1024, 768}}, {"20x9", {1600, 720}}};
constexpr std::pair<Languages::Language, const char*> languages[] = {{Languages::Language::English, "en"},
                                                                     {Languages::Language::Russian, "ru"}};

/// Every text on show must lie on the screen and fit its box. With MENU_SHOTS naming a folder, the screen is also
/// saved there, for a person to look at.
void check(std::string_view screen, const Shape& shape, const char* language) {
    const std::string name = fmt::format("{}_{}_{}", screen, shape.name, language);
    EXPECT_THAT(misplacedTexts(), testing::IsEmpty()) << name;
    if (const char* folder = std::getenv("MENU_SHOTS"))
        savePicture(std::filesystem::path(folder) / (name + ".png"));
}

class RewardScreens : public testing::TestWithParam<Shape> {
protected:
    void fitScreen() const {
        Screen::setSize(GetParam().size);
        if (std::getenv("MENU_SHOTS"))
            startGraphics();
    }
};

TEST_P(RewardScreens, TheSevenDayWindowFitsTheScreenInEveryLanguage) {
    Game game({.scene = "MainMenu", .save = [](game::PlayerProgress& record) {
                   record.SevenDaysRewardSettingsData.Enabled = true;
                   record.SevenDaysRewardProgressData.UnlockedCellsCount = 2;
               }});
    fitScreen();
    // The menu draws the cars' pictures meanwhile.
    game.run(menuTime);
    for (const auto& [language, code] : languages) {
        Languages::SetLanguage(language);
        game.context().SevenDayRewardService->ShowWindow("test");
        game.runFrames(2);
        check("seven_days", GetParam(), code);
        game.context().SevenDayRewardService->HideWindow();
    }
}

TEST_P(RewardScreens, TheEventsAndTheirStartScreenFitTheScreenInEveryLanguage) {
    Game game({.scene = "MainMenu", .save = [](game::PlayerProgress& record) {
                   game::TimeLimitedEventsData::SetRotationStartUtc(record, WallClock::now() - 50h);
               }});
    fitScreen();
    // The menu draws the cars' pictures meanwhile.
    game.run(menuTime);
    for (const auto& [language, code] : languages) {
        Languages::SetLanguage(language);
        game.runFrames(2);
        click("Events");
        game.runFrames(2);
        check("events", GetParam(), code);
        // The second event is running.
        click(engine::Object::findAny<game::TimeLimitedEventsWindow>()->rows().at(1)->_beginButton->object());
        game.runFrames(2);
        check("event_start", GetParam(), code);
        click("Close event");
        game.runFrames(2);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RewardScreens, testing::ValuesIn(shapes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace content
