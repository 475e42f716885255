/*
 * Runs a whole game in a gridmap scene and checks what its interface shows and does. A test acts
 * on it by clicking a named control, sending keys or gamepad input, calling a view through
 * GameplayUiHolder::Instance, or writing car fields directly. It then lets simulated time pass
 * with run or runFrames and reads texts, fill amounts, colours and rectangles back from live
 * objects. Frames have to run between a change to the car and a reading, because the gauges pick
 * up the car's values as the game updates. The pause button test builds its own games, since it
 * needs more than one scene.
 */
#include "content/screens/theme.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/localization/localization_manager.hpp"
#include "game/cameras/view_switcher.hpp"
#include "game/damage/appearance/tire_deformation.hpp"
#include "game/hud/dashboard.hpp"
#include "game/hud/features/cinematic_toggle.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/gauges.hpp"
#include "game/hud/indicator_damage.hpp"
#include "game/hud/views/button_views.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/hud/views/scenario_views.hpp"
#include "game/menus/tweens/bounce_attention.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/state/session_data_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/airbags.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/player_input.hpp"
#include "support/screen_fit.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

class Hud : public testing::Test {
protected:
    // The world member is built before this body runs, although it is declared further down, so
    // there is already a scene to advance. The half second lets the HUD start up before a test
    // touches it.
    Hud() { world.run(0.5s); }

    static GameplayUiHolder& hud() { return *GameplayUiHolder::Instance; }
    // Refers to the string inside the live Text, so it is to be compared at once and not kept
    // across frames. The named object has to exist and carry a Text, as nothing here checks for a
    // missing one.
    static const std::string& reading(std::string_view name) {
        return Object::findByName(name)->require<Text>().text();
    }

    Game world{{.scene = "one gridmap"}};
};

TEST_F(Hud, TheDialShowsSpeedRevsAndGear) {
    auto& speed = *Object::findAny<speedometer>();
    auto& revs = *Object::findAny<tachometer>();
    // With the controller off, the speed and revs written by hand stay as they are until the
    // gauges read them, instead of being worked out anew from the engine and wheels.
    playerCar().setEnabled(false);
    const auto show = [&](float kmh, float revShare) {
        playerCar().speed = kmh;
        playerCar().engineRPM = playerCar().maxEngineRPM * revShare;
        world.runFrames();
    };

    // The number is cut, not rounded: 100.9 reads 100. The dial is filled in sections: the first
    // is full at 60, the second covers the next 160, so it holds (100.9 - 60) / 160, about 0.26,
    // and the third stays empty until 220.
    show(100.9f, 0.5f);
    EXPECT_EQ(reading("Speed"), "100");
    EXPECT_EQ(speed.fillImg[0]->fillAmount(), 1);
    EXPECT_NEAR(speed.fillImg[1]->fillAmount(), 40.9f / 160, 1e-4f);
    EXPECT_EQ(speed.fillImg[2]->fillAmount(), 0);
    EXPECT_EQ(revs.img->fillAmount(), 0.5f);
    EXPECT_EQ(revs.img->color(), revs.normColor);

    show(300, 0.95f);
    EXPECT_EQ(reading("Speed"), "100");
    EXPECT_EQ(speed.fillImg[2]->fillAmount(), 1);
    EXPECT_EQ(revs.img->color(), revs.overColor);

    // The flag alone is not enough: clickMPH applies the unit that has been set, and does not flip
    // it back, as the reading afterwards is in miles. 100 km/h is 62.1 mph, shown as 62.
    speed.mph = true;
    speed.clickMPH();
    show(100, 0);
    EXPECT_EQ(reading("Speed"), "62");
    EXPECT_TRUE(isTextVisible("mph"));

    // Gears count from zero, so currentGear 2 is shown as 3. A negative direction shows R whatever
    // the gear, and neutral wins over both, which is why the last case keeps direction at -1.
    for (const auto& [neutral, direction, label] : {std::tuple{false, 1, "3"}, {false, -1, "R"}, {true, -1, "N"}}) {
        playerCar().currentGear = 2;
        playerCar().NGear = neutral;
        playerCar().direction = direction;
        world.runFrames();
        EXPECT_EQ(reading("Gear"), label);
    }
}

TEST_F(Hud, TheGaugesFollowAChangeOfCarAndOfLanguage) {
    gameplayManager::instance->ChangeCar();
    qtx::LocalizationManager::SetLanguage(qtx::Languages::Language::Russian);
    // W stays held for the whole run, so the reading can pass 10 only if the gauge follows the car
    // that is being driven after the change.
    InputFeed::key(Key::W, true);
    world.run(2s);
    EXPECT_GT(std::stoi(reading("Speed")), 10);
    EXPECT_TRUE(isTextVisible("км/ч"));

    hud().JeepPitchDegreesView->Show();
    // A pitch of 350 degrees has to be shown as the signed angle, 350 - 360 = -10.
    playerCar().transform().setPose({{0, 50, 0}, fromEuler(350, 0, 0)});
    // A frame of a tenth of a millisecond leaves the car, hung 50 up in the air, no time to fall
    // or tip before its pitch is read.
    world.frameTime = 1e-4f;
    world.runFrames();
    EXPECT_TRUE(isTextVisible("-10°"));
}

TEST_F(Hud, ItsButtonsAndTheGamepadsRespawnChangeTheViewAndShift) {
    int resets = 0;
    std::vector<CameraState> views;
    resetButton::OnResetCar.add(&hud(), [&] { ++resets; });
    CameraChangeViewController::OnChangeCameraView.add(&hud(), [&](CameraState view) { views.push_back(view); });

    click("Respawn");
    click("Camera");
    click("Gear up");
    // The shift need not be finished in the frame of the click, so the test waits up to a second
    // for it.
    EXPECT_TRUE(world.runUntil([] { return playerCar().currentGear == 1; }, 1s));
    // The gamepad hides the touch panel, so it comes after the clicks.
    press(world, GamepadControl::DPadLeft, 0.5s);
    press(world, GamepadControl::North);
    // Each action is expected twice, once from the touch panel and once from the gamepad. The
    // views are compared in order, so a skipped or doubled camera change fails as well.
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(views, (std::vector{CameraState::FarCamera, CameraState::HoodCamera}));
}

TEST_F(Hud, TheRespawnButtonBouncesUntilTheLastCallerLetsGo) {
    RespawnButtonAnimation& attention = *hud().RespawnButtonAnimation;
    EXPECT_FALSE(attention._bounceAttention->isEnabled());
    // Callers are remembered by who they are, not counted. The car activates twice and the HUD
    // once, but one Deactivate from each ends the bouncing; a plain counter would stand at 3 - 2 =
    // 1 and go on.
    attention.Activate(playerCar());
    attention.Activate(playerCar());
    attention.Activate(hud());
    attention.Deactivate(hud());
    world.run(0.2s);
    EXPECT_GT(attention.transform().localScale().x, 1.1f);
    attention.Deactivate(playerCar());
    // No frame runs after the last Deactivate, so the scale has to be put back to 1 within that
    // call.
    EXPECT_EQ(attention.transform().localScale().x, 1);
}

TEST_F(Hud, TheLevelTitlePlaysOnceAndWaitsWhileTheHudIsHidden) {
    ScenarioLevelTextView& title = *hud().ScenarioLevelTextView;
    title.Show("Level 1");
    world.run(2s);
    EXPECT_LT(distance(title.transform().position(), title._target->position()), 0.5f);
    // The title's clock stands still while the HUD is hidden. It has been up for 2 s before and
    // 1.9 s after, 3.9 s in all, and is still in place; had the 5 hidden seconds counted, it would
    // be at 8.9 s.
    hud().Hide();
    world.run(5s);
    hud().Show();
    world.run(1.9s);
    EXPECT_LT(distance(title.transform().position(), title._target->position()), 0.5f);
    world.run(1.2s);
    // By now the first title has had 5.1 s of visible time. A second Show, even with another text,
    // must not bring the title up again.
    title.Show("Level 2");
    EXPECT_FALSE(title._textRoot->isActive());
}

// Everything that may come up over the top at once: the level title, a warning and the passing messages of a crash,
// beside the toolbar and the readings.
TEST_F(Hud, TheLevelTitleWarningsPassingMessagesToolbarAndReadingsNeverCoverEachOther) {
    // The damage plan makes the readings at the top right as wide and deep as they get.
    CollisionManager::instance->damageIndicator->setPartDamage(DamagedPart::FrontBumper, DamageLevel::Hit);
    hud().ScenarioLevelTextView->Show("Level 1\nJust drive!");
    hud().AutoRespawnView->Show();
    hud().AutoRespawnView->SetText("Car wrecked! Back on the road in 3");
    world.run(1.2s); // The title has arrived.
    // The messages are made straight from their prefabs, without a real crash, so that all four
    // stand in the column at the same time.
    for (const std::string& message :
         {std::string(carCinematicEnable::onMessagePath), std::string(airbags::messagePath),
          TireDeformation::burstMessagePath(0), TireDeformation::burstMessagePath(1)})
        Resources::prefab(message).instantiate(hud().MsgParent.get());
    for (const ScreenShape& shape : screenShapes) {
        const Vec2i size = shape.size;
        Screen::setSize(size);
        // Gives the layout time to follow the new screen size before rectangles are read.
        world.runFrames(2);
        std::vector<std::pair<std::string, Rect>> shown{
            {"title", hud().ScenarioLevelTextView->_text->object().require<RectTransform>().boundsIn(nullptr)},
            {"readings", Object::findByName("Readings")->require<RectTransform>().boundsIn(nullptr)},
            {"toolbar", Object::findByName("Toolbar")->require<RectTransform>().boundsIn(nullptr)}};
        // A child called Messages is left out because its own children are gathered under that
        // column's name; its rectangle would surround them and count as covering them. Inactive
        // and zero-width children take no room and are skipped too.
        for (const char* column : {"Notices", "Messages"})
            for (const Transform* child : Object::findByName(column)->transform().children())
                if (const Rect area = child->object().require<RectTransform>().boundsIn(nullptr);
                    child->object().isActive() && child->object().name != "Messages" && area.size().x > 0)
                    shown.emplace_back(child->object().name, area);
        std::string names;
        for (const auto& [name, area] : shown)
            names += name + "; ";
        // Guards the comparison below, which would pass with nothing to compare: 3 fixed areas + 1
        // warning + 4 messages = 8.
        EXPECT_GE(shown.size(), 8) << "the title, the readings, the toolbar, the warning and four messages: " << names;
        for (std::size_t a = 0; a < shown.size(); ++a)
            for (std::size_t b = a + 1; b < shown.size(); ++b) {
                const Rect& one = shown[a].second;
                const Rect& other = shown[b].second;
                // Two rectangles are apart if one ends before the other begins on either axis.
                // Areas that merely touch count as apart. Starting b at a + 1 takes each pair
                // once, so 8 areas give 28 checks.
                EXPECT_TRUE(one.max.x <= other.min.x || other.max.x <= one.min.x || one.max.y <= other.min.y ||
                            other.max.y <= one.min.y)
                    << shown[a].first << " covers " << shown[b].first << " at " << size.x << "x" << size.y;
            }
        shootIfAsked(fmt::format("hud_messages_{}x{}", size.x, size.y));
    }
}

TEST_F(Hud, TheScenarioCardLeavesOnARespawnAndStartsItsScenario) {
    // The card shows the translation found under ScenarioNameUIKey, so the text looked for below
    // is that of Just_drive and not the plain name Test.
    const auto scenario = std::make_shared<ScenarioData>(
        ScenarioData{.ScenarioName = "Test", .ScenarioNameUIKey = "Just_drive", ._scenes = {"one gridmap"}});
    hud().ScenarioView->Show(scenario);
    click("Respawn");
    EXPECT_FALSE(hud().ScenarioView->IsActive());

    hud().ScenarioView->Show(scenario);
    world.runFrames();
    EXPECT_TRUE(isTextVisible(qtx::LocalizationManager::GetString("Just_drive")));
    click("Start");
    // Compares shared pointers, so the session has to hold this very scenario and not an equal
    // copy.
    EXPECT_EQ(world.session().ScenarioArgs->ScenarioData, scenario);
    EXPECT_TRUE(SessionDataManager::GetBool("ShowCutscene"));
}

TEST_F(Hud, ItLeavesTheScreenWhenALevelIsCompleted) {
    EXPECT_TRUE(isTextVisible("km/h"));
    // The unit label stands for the HUD as a whole. No frame runs before the next check, so hiding
    // has to take effect within this call.
    ScenarioUtils::CompleteLevel();
    EXPECT_FALSE(isTextVisible("km/h"));
}

TEST_F(Hud, ThePedalsAndTheSteeringMarkFollowTheDriver) {
    const auto& cockpit = *playerCar().object().getInChildren<pedalsInput>();
    const Transform& mark = playerCar().object().getInChildren<gearLine>()->transform();
    playerCar().setEnabled(false);
    playerCar().throttleInput = 0.5f;
    playerCar().steerInput = -1;
    world.run(1s);
    // Half throttle turns the first pedal to -10 degrees, while the second, without brake input,
    // stays at rest. Comparing rotations by the angle between them avoids the trap that -10 and
    // 350 are the same turn.
    EXPECT_NEAR(angleBetween(cockpit.pedals[0]->localRotation(), fromEuler(-10, 0, 0)), 0, 0.1f);
    EXPECT_NEAR(angleBetween(cockpit.pedals[1]->localRotation(), Quat()), 0, 0.1f);
    EXPECT_NEAR(mark.localPosition().x, -0.1f, 0.001f);
}

TEST_F(Hud, TheCallForMoreSpeedLeavesByItself) {
    hud().NeedMoreSpeedView->Show();
    // Brackets the view's lifetime: still up after 2.5 s, gone by 3.5 s, with nobody calling Hide.
    world.run(2.5s);
    EXPECT_TRUE(hud().NeedMoreSpeedView->IsActive());
    world.run(1s);
    EXPECT_FALSE(hud().NeedMoreSpeedView->IsActive());
}

TEST_F(Hud, NoControlLeavesTheScreenOrLiesOnTheBannersPlace) {
    for (const Vec2i size : {Vec2i(1280, 720), Vec2i(1024, 768), Vec2i(2400, 1080)}) {
        Screen::setSize(size);
        world.runFrames(2);
        // The theme gives the banner's size in canvas units; the canvas scale turns it into the
        // pixels that the screen size and the control rectangles are in.
        const Vec2 banner = content::Theme::bannerSize * hud().MainCanvas->scaleFactor();
        for (const Transform* control : Object::findByName("Touch panel")->transform().children()) {
            const Rect area = control->object().require<RectTransform>().boundsIn(nullptr);
            SCOPED_TRACE(fmt::format("{} at {}x{}", control->object().name, size.x, size.y));
            EXPECT_TRUE(area.min.x >= 0 && area.min.y >= 0 && area.max.x <= size.x && area.max.y <= size.y);
            // The banner's place is centred along the edge at y = 0. A control may lie above it,
            // left of it or right of it. A banner 400 pixels wide on a screen of 1280, for
            // instance, would take x from 440 to 840.
            EXPECT_TRUE(area.min.y >= banner.y || area.max.x <= (size.x - banner.x) / 2 ||
                        area.min.x >= (size.x + banner.x) / 2);
        }
    }
}

/// The map's frame doubles as the pause button, and so does its pause sign; where a scene has no map the frame is a
/// button like the others.
TEST(HudPauseButton, IsTheMapsFrameWhereThereIsAMapAndAnOrdinaryButtonWhereThereIsNone) {
    for (const auto& [scene, showsMap] : {std::pair{"one gridmap", true}, std::pair{"EndlesRoadNight", false}})
        for (const std::string_view pressed : {"Minimap", "Pause"}) {
            SCOPED_TRACE(fmt::format("{}, {}", scene, pressed));
            // Each press gets a game of its own, because a successful press leaves the game
            // paused.
            Game game({.scene = scene});
            game.run(1s);
            const auto sizeOf = [](std::string_view name) {
                return Object::findByName(name)->require<RectTransform>().boundsIn(nullptr).size();
            };
            EXPECT_EQ(Object::findByName("Map window") != nullptr, showsMap);
            // Where there is a map the frame has to be more than one and a half times as wide as
            // the respawn button; where there is none it must not be, which is how an ordinary
            // button is told from a map frame.
            EXPECT_EQ(sizeOf("Minimap").x > sizeOf("Respawn").x * 1.5f, showsMap);
            click(pressed);
            game.runFrames(2);
            EXPECT_EQ(Time::scale(), 0);
            EXPECT_TRUE(gameplayManager::instance->IsPaused);
        }
}

} // namespace
} // namespace game
