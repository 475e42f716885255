#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/screen.hpp"
#include "engine/platform/services/local_ads.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/localization/languages.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/progress/level_progress_service.hpp"
#include "game/progress/result_screen.hpp"
#include "game/progress/result_screen_intro.hpp"
#include "game/state/time_manager.hpp"
#include "support/analytics_watch.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"

namespace game {
namespace {

using namespace engine;
using support::click;
using support::isTextVisible;

/// A scenario of three levels in scenes of their own, and its finish as the finish flow makes it.
class ResultScreen : public testing::Test {
protected:
    explicit ResultScreen(int finishPoints = 0, std::vector<LevelProgressStepData> table = {})
        : game({.save = [=](PlayerProgress& record) {
              record.TotalFinishPoints = finishPoints;
              if (!table.empty())
                  record.LevelProgressSettingsData.Levels = table;
          }}) {}

    std::shared_ptr<ScenarioData> scenario(int progress, int levels = 3) {
        auto data = std::make_shared<ScenarioData>(
            ScenarioData{.ScenarioName = "Test run", .ScenarioNameUIKey = "Maps/one gridmap"});
        for (int i = 0; i < levels; ++i)
            data->_scenes.push_back("Test level " + std::to_string(i));
        for (const std::string& scene : data->_scenes)
            if (Scene::indexOf(scene) < 0)
                Scene::define(scene, [] {});
        game.progress().RaceProgressData.GetRaceProgress("Test run").Progress = progress;
        return data;
    }

    /// Completes the level that the saved progress has reached, after which `stored` is saved if it is given.
    void finish(int progress, int levels = 3, std::optional<int> stored = {}) {
        ScenarioUtils::StartScenario(ScenarioArgs::Builder().WithScenarioData(scenario(progress, levels)).Build(), true,
                                     false);
        ScenarioUtils::CompleteLevel();
        if (stored)
            game.progress().RaceProgressData.GetRaceProgress("Test run").Progress = *stored;
        TimeManager::SetTimeScale(0);
        levels_().AddFinishPointsForRace();
        presenter().Show();
    }

    LevelProgressService& levels_() const { return *game.context().LevelProgressService; }
    ResultScreenPresenter& presenter() const { return *game.context().ResultScreenPresenter; }
    ResultScreenWindow& window() const { return *presenter()._window; }
    bool shown(const Ref<Button>& button) const { return button->object().isActiveInHierarchy(); }

    support::Game game;
};

TEST_F(ResultScreen, NamesTheStageAndOffersNextOrRestart) {
    const struct {
        int progress;
        std::optional<int> stored;
        const char* line;
        bool next;
    } cases[] = {{0, {}, "Gridmap 1/3", true}, {2, {}, "Gridmap 3/3", false}, {1, 7, "Gridmap 3/3", false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.line);
        finish(row.progress, 3, row.stored);
        game.runFrames(2);
        EXPECT_EQ(window()._levelInfoText->text(), row.line);
        EXPECT_EQ(shown(window()._nextButton), row.next);
        EXPECT_EQ(shown(window()._restartButton), !row.next);
        presenter().Close();
    }
}

/// With MENU_SHOTS naming a folder, frames of the intro are saved there on three shapes of screen in both languages.
TEST_F(ResultScreen, FitsEveryScreenWhileItComesIn) {
    constexpr std::pair<const char*, Vec2i> shapes[] = {
        {"16x9", {1280, 720}}, {"4x3", {1024, 768}}, {"20x9", {1600, 720}}};
    constexpr std::pair<qtx::Languages::Language, const char*> languages[] = {
        {qtx::Languages::Language::English, "en"}, {qtx::Languages::Language::Russian, "ru"}};
    const char* folder = std::getenv("MENU_SHOTS");
    if (folder)
        support::startGraphics();
    for (const auto& [shape, size] : shapes)
        for (const auto& [language, code] : languages) {
            Screen::setSize(size);
            qtx::Languages::SetLanguage(language);
            game.runFrames(2);
            finish(0);
            float shownFor = 0;
            for (const float at : {0.15f, 0.6f, 1.5f, 3.f, 5.f}) {
                game.run(support::Seconds(at - std::exchange(shownFor, at)));
                if (folder)
                    support::savePicture(std::filesystem::path(folder) /
                                         fmt::format("result_{}_{}_{:.2f}.png", shape, code, at));
            }
            EXPECT_THAT(support::misplacedTexts(), testing::IsEmpty()) << shape << " " << code;
            presenter().Close();
            game.progress().TotalFinishPoints = 0;
        }
}

} // namespace
} // namespace game
