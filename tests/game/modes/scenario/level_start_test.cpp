/*
 * Checks what the player sees as a level begins: the start lights clear of the HUD on different
 * screen shapes, the survival label as it returns after the flight, and the car's cabin in the
 * driver's view. Each test enters a level through ScenarioGame and sets up its conditions in the
 * callback that runs during the flight, or before entering. Afterwards it reads the HUD and the
 * cameras directly.
 */
#include "content/maps/scenarios/cistern.hpp"
#include "content/maps/scenarios/extreme_track.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text/text.hpp"
#include "game/cameras/camera_change.hpp"
#include "game/cameras/view_switcher.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/survival_chance.hpp"
#include "game/hud/views/scenario_views.hpp"
#include "game/modes/scenario/cutscene_camera.hpp"
#include "support/interface.hpp"
#include "support/scenario_game.hpp"
#include "support/screen_fit.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

const ScenarioEntry extremeTrack{
    .scenario = "Extreme Track", .tile = "Extreme Track", .scene = content::extreme_track::sceneName, .flight = 3s};
const ScenarioEntry fuelTanks{
    .scenario = "Cistern Scenario", .tile = "Cistern Scenario", .scene = content::cistern::sceneName, .flight = 3s};

// The scenario is held by pointer to one of the constants above, which live as long as the
// program. The short name is kept apart because the scenarios' own names contain spaces, which a
// test's name can't have.
struct LightsCase {
    const ScenarioEntry* scenario;
    const char* name;
    ScreenShape shape;
};

std::vector<LightsCase> lightsCases() {
    std::vector<LightsCase> cases;
    // Pairs each scenario with each shape, so four shapes, for instance, would make eight cases,
    // with those of the Extreme Track first.
    for (const auto& [scenario, name] : {std::pair{&extremeTrack, "Extreme"}, std::pair{&fuelTanks, "FuelTanks"}})
        for (const ScreenShape& shape : screenShapes)
            cases.push_back({scenario, name, shape});
    return cases;
}

/// Where a level with start lights begins, on every shape of screen.
class StartLights : public testing::TestWithParam<LightsCase> {};

TEST_P(StartLights, AreSeenClearOfTheHudOnceTheCameraIsBehindTheCar) {
    const LightsCase& param = GetParam();
    ScenarioGame game(*param.scenario, 0);
    // Set before the level is entered, so that the HUD and the camera are already laid out for
    // this shape when the lights come into view.
    fitScreen(param.shape);
    game.enterFromMenu();
    game.run(2s); // The camera comes down from the flight to its place behind the car.
    const Object& lamps = Object::findByName("Start lights")->transform().find("Green")->object();
    ASSERT_TRUE(lamps.isActiveInHierarchy());
    // Empty when nothing of the lamps is on the screen, so the assertion has to come before the
    // rectangle is used.
    const std::optional<Rect> seen = seenOnScreen(lamps);
    ASSERT_TRUE(seen) << "in front of the camera";
    EXPECT_TRUE(seen->min.x >= 0 && seen->min.y >= 0 && seen->max.x <= Screen::width() &&
                seen->max.y <= Screen::height())
        << "wholly on the screen";
    const GameplayUiHolder& hud = *GameplayUiHolder::Instance;
    ASSERT_TRUE(hud.ScenarioLevelTextView->_textRoot->isActiveInHierarchy()) << "the level's title is up";
    // Gathers the parts that the lights must not touch: the level's title, the readings, the dial
    // and every button found below the HUD.
    std::vector<const Object*> shown{hud.ScenarioLevelTextView->_textRoot.get(), Object::findByName("Readings"),
                                     Object::findByName("Dial")};
    for (const Button* button : hud.object().getAllInChildren<Button>())
        shown.push_back(&button->object());
    for (const Object* part : shown)
        EXPECT_FALSE(seen->overlaps(part->require<RectTransform>().boundsIn(nullptr))) << part->name;
    expectTextsFit("start_lights_" + std::string(param.name), param.shape);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, StartLights, testing::ValuesIn(lightsCases()),
                         [](const testing::TestParamInfo<LightsCase>& info) {
                             // Gives names such as FuelTanks_ followed by the shape's name. They
                             // must differ from case to case, which the pairing of scenario and
                             // shape ensures.
                             return std::string(info.param.name) + "_" + info.param.shape.name;
                         });

// Hidden through the flight, the label missed the first repair, which would have set it to full: it climbs there.
TEST(LevelStart, TheHudComesBackFromTheFlightWithTheSurvivalChanceClimbingInItsColours) {
    ScenarioGame game(fuelTanks, 0);
    // Stays empty until the flight reports its end. If that event never came, the assertion after
    // entering would stop the test before the label is read.
    std::optional<std::pair<std::string, Color>> label;
    game.enterFromMenu([&] {
        // The label is inactive during the flight, and a search without this flag would miss it.
        // Once the HUD is back, the plain search further down finds it.
        const survivalChance& chance = *Object::findAny<survivalChance>(Inactive::Include);
        ASSERT_FALSE(chance.object().isActiveInHierarchy()) << "hidden through the flight";
        // The HUD is back by then, and is drawn as it is before the next frame's updates.
        CutsceneCamera::OnCompletePathStatic.add(GameplayUiHolder::Instance.get(),
                                                 [&] { label.emplace(chance.text->text(), chance.text->color()); });
    });
    ASSERT_TRUE(label);
    const survivalChance& chance = *Object::findAny<survivalChance>();
    EXPECT_EQ(label->first, "0%");
    // The colours follow the chance: the first entry goes with 0%, and the third must be in place
    // when the label has climbed to 100%.
    EXPECT_EQ(label->second, chance.colors[0]) << "not as it was made, in plain white";
    game.run(1s);
    EXPECT_EQ(chance.text->text(), "100%");
    EXPECT_EQ(chance.text->color(), chance.colors[2]) << "the colour of a whole car";
}

TEST(LevelStart, TheHudShownDuringTheFlightLeavesTheCabinToTheDrivingCamerasOwnSecondCamera) {
    ScenarioGame game(fuelTanks, 0);
    // Bringing the HUD up while the flight still runs is the condition under test: it must not
    // upset the way the driver's view shares the car between two cameras.
    game.enterFromMenu([] { GameplayUiHolder::Instance->Show(); });
    Object::findAny<CameraChangeViewController>()->ChangeState(CameraState::DriverCamera);
    game.runFrames(3);
    cameraChange::instance->GrassMaskCamera();
    const Camera& main = *Camera::main();
    // The mask holds one bit for each layer that the camera draws. With the car's bit cleared the
    // main camera skips the car, so the child camera checked below has to be active for the cabin
    // to appear.
    EXPECT_EQ(main.cullingMask & layerMask(layers::car), 0u) << "the car is left out of the main camera";
    // Asserted first, because the next line takes the first child without asking whether there is
    // one.
    ASSERT_GT(main.transform().childCount(), 0);
    EXPECT_TRUE(main.transform().child(0).object().isActive()) << "and drawn by its second camera";
}

} // namespace
} // namespace game
