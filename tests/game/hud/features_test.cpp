/*
 * Plays a driving scene, clicks the buttons of its display by their names and checks what reaches
 * the car, the clock, the camera and the overlays. Many tests swap the car halfway, since the
 * display outlives the car and has to follow whichever one is in play. State is read through the
 * shared instances of the components, after enough frames for a click or a swap to take effect.
 * Tests about the first moments of a scene, or about another car, build their own game instead of
 * using the fixture.
 */
#include "engine/core/time.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "engine/ui/graphics/polyline.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text/text.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/hud/features/cinematic_toggle.hpp"
#include "game/hud/features/driving_overlays.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/siren_button.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/sound/siren_flares.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/player_input.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

class Features : public testing::Test {
protected:
    // Long enough for the scene to settle, yet short enough that the message shown at the start is
    // still up, which the cinematic test relies on.
    Features() { world.run(1.5s); }

    Game world{{.scene = "one gridmap"}};
};

TEST_F(Features, SlowMotionSurvivesThePanelAndACarChange) {
    click("Slow time");
    world.runFrames(3);
    EXPECT_FLOAT_EQ(Time::scale(), 0.105f); // The slider's middle.

    click("Features");
    world.runFrames(3);
    EXPECT_EQ(Time::scale(), 0);
    // Choosing an entry sets time going again, and it has to return to the slowed scale from
    // before the panel stopped it, not to 1.
    click("Survival chance");
    world.runFrames();
    EXPECT_FLOAT_EQ(Time::scale(), 0.105f);
    EXPECT_EQ(Time::stepLength(), 0.002f);
    EXPECT_FALSE(GameplayUiHolder::Instance->SurvivalChanceView->IsActive());

    gameplayManager::instance->ChangeCar();
    world.runFrames(3);
    // This click switches slow motion off, so a scale of 1 proves it was still on after the car
    // change; had the change reset it, the click would have given 0.105 again.
    click("Slow time");
    world.runFrames(3);
    EXPECT_EQ(Time::scale(), 1);
}

TEST_F(Features, TheCinematicSwitchStartsOnTellsThePlayerOfEachChangeAndReachesTheCarOfTheMoment) {
    const carCinematicEnable& toggle = *carCinematicEnable::instance;
    const auto shown = [&] { return std::array{toggle.onoffText[0]->isActive(), toggle.onoffText[1]->isActive()}; };
    const auto messages = [] { return GameplayUiHolder::Instance->MsgParent->childCount(); };
    EXPECT_TRUE(toggle.on);
    EXPECT_EQ(shown(), (std::array{true, false}));
    // Counted with the start's message included. The two switches below add one each, giving
    // atStart + 2 as long as none has run out, so little game time may pass in between.
    const int atStart = messages();
    EXPECT_TRUE(isTextVisible("Cinematic crashes on")) << "the start's own message";
    EXPECT_TRUE(deformationTest::instance->cinematicDeform);

    // The swap comes before the click, so the switch has to work with a car that was not there
    // when it started.
    gameplayManager::instance->ChangeCar();
    world.runFrames(3);
    click("Cinematic crashes");
    EXPECT_FALSE(toggle.on);
    EXPECT_EQ(shown(), (std::array{false, true}));
    EXPECT_FALSE(deformationTest::instance->cinematicDeform);
    // Switching from the car's side turns the same setting back on and is announced like a click
    // on the button.
    gameplayManager::instance->car->clickCinematic();
    EXPECT_TRUE(deformationTest::instance->cinematicDeform);
    EXPECT_EQ(messages(), atStart + 2);
}

TEST(CinematicSwitch, EachStartOfAGameplaySceneSaysOnceWhatItStartsAs) {
    Game world{{.scene = "one gridmap"}};
    const Transform& messages = *GameplayUiHolder::Instance->MsgParent;
    // Taken before any frame has run, so the start's message is not yet among the children.
    const int places = messages.childCount(); // Where messages of other kinds go.
    world.runFrames(2);
    EXPECT_EQ(messages.childCount(), places + 1);
    EXPECT_TRUE(isTextVisible("Cinematic crashes on"));
    world.run(2.5s);
    EXPECT_EQ(messages.childCount(), places) << "and the message goes";
}

TEST_F(Features, TyrePressuresFloatOverTheWheelsOfWhicheverCarIsInPlay) {
    click("Telemetry");
    world.runFrames(2);
    const wheelPressureUI& pressures = *wheelPressureUI::instance;
    ASSERT_TRUE(pressures.object().isActive());
    // Going by the positions compared below, 0 and 1 are the front left and right wheels, 2 and 3
    // the rear ones.
    EXPECT_EQ(pressures.textPressure[0]->text(), "32.0 PSI");
    EXPECT_EQ(pressures.textPressure[3]->text(), "30.0 PSI");
    support::shootIfAsked("tyre_pressures");
    // Reads the positions afresh on each call, so it serves for the new car as well. The rear
    // wheels are nearer the camera and so lie lower on the screen, hence the smaller y.
    const auto labelsLeftToRight = [&] {
        // The camera looks at the car from behind: the left wheels are on the left of the screen.
        return pressures.ui[0]->anchoredPosition().x < pressures.ui[1]->anchoredPosition().x &&
               pressures.ui[2]->anchoredPosition().x < pressures.ui[3]->anchoredPosition().x &&
               pressures.ui[2]->anchoredPosition().y < pressures.ui[0]->anchoredPosition().y;
    };
    EXPECT_TRUE(labelsLeftToRight());

    gameplayManager::instance->ChangeCar();
    world.run(1s);
    EXPECT_TRUE(labelsLeftToRight());
}

TEST_F(Features, TheSirenButtonShowsOnlyForACarWithASirenAndSwitchesIt) {
    const sirenButton& button = *sirenButton::instance;
    EXPECT_FALSE(button.object().isActive());
    // The scene's own car has no siren, so one is hung on it; the button is expected to notice
    // within two frames.
    auto& siren = support::spawn<sirenFlares>([](sirenFlares& made) {
        made.targetSiren = gameplayManager::instance->car->transform();
        made.object().transform().setParent(&gameplayManager::instance->car->transform());
    });
    world.runFrames(2);
    ASSERT_TRUE(button.object().isActive());
    click("Siren");
    EXPECT_TRUE(siren.nowPlay);
    EXPECT_EQ(button.sirenImg->color(), button.colorOn);
    click("Siren");
    EXPECT_FALSE(siren.nowPlay);

    // The siren is left on across the swap, so the button has to go back to its off colour as well
    // as hide.
    click("Siren");
    gameplayManager::instance->ChangeCar();
    world.runFrames(3);
    EXPECT_FALSE(button.object().isActive()) << "the new car has none";
    EXPECT_EQ(button.sirenImg->color(), button.colorOff);
}

TEST(PoliceCar, ItsSirenButtonShowsAndSwitchesItsLightBar) {
    Game world{{.scene = "one gridmap", .car = 42}};
    world.run(1.5s);
    const sirenButton& button = *sirenButton::instance;
    ASSERT_TRUE(button.object().isActive());
    click("Siren");
    world.runFrames(2);
    EXPECT_TRUE(button.siren->isPlay);
}

TEST(GameplayHub, HidesTheSirenButtonAsItMakesTheCarAndTellsTheChaseCameraWhenTheCarFlies) {
    Game world{{.scene = "one gridmap", .car = 42}};
    // No frame has run yet: the button already exists but is hidden.
    ASSERT_TRUE(sirenButton::instance);
    EXPECT_FALSE(sirenButton::instance->object().isActive()) << "until the police car's siren starts";
    world.run(1.5s);
    EXPECT_TRUE(sirenButton::instance->object().isActive());

    const QVL_Camera& camera = *gameplayManager::instance->cam;
    QVL_CarControllerV3& car = playerCar();
    EXPECT_FALSE(camera.nowAddition) << "on its wheels";
    const Pose standing = car.transform().pose();
    // A fall from 6 units up lasts about a second, so the car is still in the air three frames
    // later. The speed is set after the placing, which puts the car at rest; 5 m/s is 18 km/h.
    car.placeAtRest({standing.position + Axis::up * 6.f, standing.rotation});
    car.rigid->setVelocity(car.transform().forward() * 5.f);
    world.runFrames(3);
    EXPECT_TRUE(camera.nowAddition) << "in the air at 18 km/h";
    EXPECT_FALSE(camera.nowNitro);
    car.placeAtRest(standing);
    world.run(1s);
    EXPECT_FALSE(camera.nowAddition);
}

TEST_F(Features, TheEngineButtonStopsAndStartsTheEngine) {
    const QVL_CarControllerV3& car = *gameplayManager::instance->car;
    click("Engine");
    EXPECT_FALSE(car.engineRunning);
    click("Engine");
    // Stopping shows at once, but starting may take a while, so this waits for it.
    EXPECT_TRUE(world.runUntil([&] { return car.engineRunning; }));
}

TEST_F(Features, TheOverlayGraphsTheThrottleAndItsMeterSurvivesAPause) {
    click("Telemetry");
    InputFeed::key(Key::W, true);
    world.run(1s);
    // No game time passes in these frames, so anything worked out per unit of time would divide by
    // zero; the meter must still give a sensible reading afterwards.
    Time::setScale(0);
    world.runFrames(2);
    Runtime::post([] { Time::setScale(1); }); // After the frame's time has been counted, as a button would.
    world.run(0.5s);

    const telemetry& graph = *Object::findAny<telemetry>();
    // The newest point is last and shows full throttle. The first is the oldest and still dates
    // from before the key went down, so it lies at zero.
    EXPECT_THAT(graph.greenLine->points().back(), IsNear(Vec2(graph.maxX, graph.maxY), 1));
    EXPECT_EQ(graph.greenLine->points().front().y, 0);
    const inputStats& stats = *Object::findAny<inputStats>();
    EXPECT_THAT(stats.gPos->localPosition().y / stats.size, IsBetween(0.2f, 0.8f));
}

} // namespace
} // namespace game
