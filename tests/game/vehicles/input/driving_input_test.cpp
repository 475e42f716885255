/*
 * Sends keys, touches, mouse, tilt and gamepad events into a running gameplay scene and checks how
 * the car answers. An event passes from its feed to the input manager, which keeps one record of
 * what the driver asks, and from there to the car, which may limit it by its own state. The tests
 * read the record, the car's inputs or its motion, depending on the stage they are about. Input
 * stays down until it is released, and many tests build on a key pressed earlier. The final test
 * uses PlayerControls alone, in a world without a car.
 */
#include "engine/physics/joint.hpp"
#include "engine/platform/screen.hpp"
#include "engine/ui/controls/slider.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_scene_manager.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/input/input_manager.hpp"
#include "game/vehicles/input/mobile_buttons.hpp"
#include "game/vehicles/input/ui_controller.hpp"
#include "game/vehicles/input/ui_steering_wheel.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/physics_rig.hpp"
#include "support/player_input.hpp"

#include <functional>

namespace game {
namespace {

using namespace engine;
using namespace support;
using Mode = QVL_Settings::MobileController;
using Source = QVL_Settings::ControllerType;

// Shared by trace(), which puts this finger down, and the test that lifts it again with release().
constexpr int steeringFinger = 1;

class DrivingInput : public testing::Test {
protected:
    // Gives the scene a second to settle before a test sends its first input.
    DrivingInput() { world.run(1s); }

    static QVL_Settings& settings() { return *QVL_Settings::Instance(); }
    // What the driver asks for, before the car applies its own limits. The fields of playerCar()
    // show what is left after them, so the two can differ, for example when canControl is off.
    static const QVL_Inputs& asked() { return QVL_InputManager::GetInputs(); }
    static float forwardSpeed() { return playerCar().localVelocity().z; }
    /// Degrees to the right since the test began.
    float turned() const { return deltaAngle(startYaw, playerCar().transform().euler().y); }

    // The two frames let the panel swap its controls, so a test can look for them straight
    // afterwards.
    void choose(Mode mode) {
        settings().mobileController = mode;
        world.runFrames(2);
    }
    // Returns with the key still down. Tests use this to combine it with later input, and have to
    // let go themselves.
    void holdKey(Key key, Seconds time) {
        InputFeed::key(key, true);
        world.run(time);
    }
    /// Puts the steering finger down at the first share of a control and moves it through the others.
    void trace(std::string_view control, const std::vector<Vec2>& shares) {
        const Rect area = findOnScreen(control).boundsIn(nullptr);
        for (const Vec2 share : shares) {
            // Shares count from the lower left corner, so {0.5, 0.9} is near the top centre. They
            // may go past 1 to drag the finger off the control, and the finger is still down when
            // the trace ends.
            InputFeed::touch(steeringFinger, area.min + area.size() * share);
            world.runFrames(2);
        }
    }

    // Must stay declared before startYaw, whose initial value is read from the car that this
    // creates.
    Game world{{.scene = "one gridmap"}};
    float startYaw = playerCar().transform().euler().y;
};

struct TouchMode {
    const char* name;
    Mode mode;
    std::string control;    ///< What steers; nothing for the tilt.
    std::vector<Vec2> path; ///< A finger's way over it to the right.
    float steer;
};

class EachTouchMode : public DrivingInput, public testing::WithParamInterface<TouchMode> {};

TEST_P(EachTouchMode, DrivesTheCarAndShowsOnlyItsOwnControl) {
    const TouchMode& mode = GetParam();
    choose(mode.mode);
    // Exactly the mode's own control may exist. The tilt names none, so for it all four must be
    // missing.
    for (const char* control : {"Right", "Steering wheel", "Joystick", "Steering slider"})
        EXPECT_EQ(Object::findByName(control) != nullptr, control == mode.control) << control;

    hold("Gas");
    world.run(1.5s);
    EXPECT_GT(forwardSpeed(), 3);
    // The throttle alone must leave the car straight, otherwise the turn measured below would
    // prove nothing about the steering.
    EXPECT_NEAR(turned(), 0, 1);

    if (mode.control.empty())
        InputFeed::acceleration({0.25f, -0.9f, 0});
    else
        trace(mode.control, mode.path);
    world.run(1.2s);
    EXPECT_NEAR(asked().steerInput, mode.steer, 0.02f);
    EXPECT_GT(turned(), 8);

    // Levels the tilt as well, because releaseAll() is followed by a check that the steering
    // returns to 0 in every mode.
    InputFeed::acceleration({});
    InputFeed::releaseAll();
    world.run(1.2s);
    EXPECT_NEAR(asked().steerInput, 0, 0.01f);
    hold("Brake");
    EXPECT_TRUE(world.runUntil([] { return forwardSpeed() < -1; }, 6s));
}

// The last number is the steering expected at the end of the path. The joystick goes from its
// centre at 0.5 to 0.75, half of the way to the edge, which gives 0.5. The slider's finger ends at
// 1.2, beyond the edge, and the result stops at 1. The tilt case gets 0.5 out of a sideways
// reading of 0.25.
INSTANTIATE_TEST_SUITE_P(
    , EachTouchMode,
    testing::Values(
        TouchMode{"Arrows", Mode::TouchScreen, "Right", {{0.5f, 0.5f}}, 1}, TouchMode{"Tilt", Mode::Gyro, "", {}, 0.5f},
        // From the top to the lower right is 135 of the 270 degrees.
        TouchMode{"Wheel", Mode::SteeringWheel, "Steering wheel", {{0.5f, 0.9f}, {0.9f, 0.5f}, {0.8f, 0.2f}}, 0.5f},
        TouchMode{"Joystick", Mode::Joystick, "Joystick", {{0.5f, 0.5f}, {0.75f, 0.5f}}, 0.5f},
        TouchMode{"Slider", Mode::Slider, "Steering slider", {{0.5f, 0.5f}, {1.2f, 0.5f}}, 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(DrivingInput, BothSetsOfKeysAndTheMouseDriveWithNoSetUp) {
    for (const auto [gas, brake, left, right] :
         {std::array{Key::W, Key::S, Key::A, Key::D},
          std::array{Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow}}) {
        // The second set of keys starts from wherever the first left the car pointing.
        startYaw = playerCar().transform().euler().y;
        holdKey(gas, 2s);
        EXPECT_GT(forwardSpeed(), 3);
        press(world, left, 0.7s);
        EXPECT_LT(turned(), -5);
        press(world, right, 0.7s);
        // Reads the steering instead of the heading, as the car may still point left from the turn
        // before.
        EXPECT_GT(playerCar().steerInput, 0.1f);
        InputFeed::releaseAll();
        // The throttle was let go first, so the brake alone slows the car and then takes it
        // backwards.
        InputFeed::key(brake, true);
        EXPECT_TRUE(world.runUntil([] { return forwardSpeed() < -1; }, 6s));
        InputFeed::releaseAll();
        holdKey(Key::Space, 1s);
        EXPECT_EQ(playerCar().handbrakeInput, 1);
        InputFeed::releaseAll();
    }
    press(world, MouseButton::Left, screenPoint(findOnScreen("Gas")), 2s);
    EXPECT_GT(forwardSpeed(), 3);
}

TEST_F(DrivingInput, KeysSteerInEveryModeThatAPlayerCanChooseAndLeaveItStraight) {
    world.frameTime = 1 / 50.f; // The keys' axis then passes 0.05 without landing on it.
    for (const Mode mode : {Mode::TouchScreen, Mode::Gyro, Mode::SteeringWheel, Mode::Slider}) {
        choose(mode);
        // A second and a half is enough to reach full lock, and the two seconds after release are
        // enough to come back to 0. The tight tolerance there catches an axis that stops just
        // short of the centre.
        holdKey(Key::A, 1.5s);
        EXPECT_NEAR(asked().steerInput, -1, 0.01f) << static_cast<int>(mode);
        InputFeed::releaseAll();
        world.run(2s);
        EXPECT_NEAR(asked().steerInput, 0, 0.001f) << static_cast<int>(mode);
    }
}

TEST_F(DrivingInput, APedalStaysDownUntilItsLastKeyIsUpAndReportsOnePress) {
    std::vector<QVL_UIController::ButtonType> presses;
    QVL_UIController::OnPressButton.add(&playerCar(), [&](auto type) { presses.push_back(type); });
    // Two frames at 60 a second: 15 x 2 / 60 = 0.5, so the pedal is half down.
    holdKey(Key::W, 2 / 60.f * 1s);
    EXPECT_NEAR(asked().throttleInput, 0.5f, 0.001f); // 15 a second.
    // Goes down and up while W is still held. The pedal must neither rise with it nor report a
    // second press.
    press(world, Key::UpArrow);
    world.run(0.2s);
    EXPECT_EQ(asked().throttleInput, 1);
    EXPECT_EQ(presses, std::vector{QVL_UIController::ButtonType::Gas});
}

TEST_F(DrivingInput, ATapOnTheWheelDoesNotLeaveItHeld) {
    choose(Mode::SteeringWheel);
    click("Steering wheel");
    EXPECT_FALSE(QVL_MobileButtons::Instance()->steeringWheel->isSteeringWheelPressed());
}

TEST_F(DrivingInput, TheTiltModeLendsTheLeftCornerToTheBrake) {
    // Both places are noted while the arrows are on the panel, before any mode change moves the
    // brake.
    const Vec2 home = screenPoint(findOnScreen("Brake"));
    const Vec2 left = screenPoint(findOnScreen("Left"));
    choose(Mode::Gyro);
    EXPECT_LT(distance(screenPoint(findOnScreen("Brake")), left), 1);
    choose(Mode::Slider);
    EXPECT_LT(distance(screenPoint(findOnScreen("Brake")), home), 1);
}

TEST_F(DrivingInput, TheGradualPedalGivesAsMuchAsTheFingerIsHighAndAllForAKey) {
    // Swaps the ordinary throttle pedal for the gradual one, and the frame after it lets the panel
    // follow.
    gameplayManager::instance->setGradualGas();
    world.runFrames();
    // A finger at a quarter of the height asks for a quarter of the throttle.
    trace("Gradual gas", {{0.5f, 0.25f}});
    EXPECT_NEAR(asked().throttleInput, 0.25f, 0.01f);
    release(steeringFinger);
    EXPECT_EQ(asked().throttleInput, 0);
    // Over the same 0.1 s a key gives the full throttle, as it has no height to go by.
    holdKey(Key::W, 0.1s);
    EXPECT_EQ(asked().throttleInput, 1);
}

TEST_F(DrivingInput, NitroHasOneButtonAndNeedsTheThrottle) {
    // With nitro off on the car, the panel has no button for it at all.
    playerCar().useNOS = false;
    world.runFrames(2);
    EXPECT_FALSE(Object::findByName("Nitro"));
    playerCar().useNOS = true;
    choose(Mode::SteeringWheel);
    EXPECT_TRUE(Object::findByName("Wheel nitro"));
    choose(Mode::TouchScreen);
    EXPECT_FALSE(Object::findByName("Wheel nitro"));

    // This finger stays on the button for the rest of the test. Without throttle it has no effect,
    // and the boost comes once W is added.
    hold("Nitro", 1);
    world.run(0.5s);
    EXPECT_EQ(playerCar().boostInput, 0);
    holdKey(Key::W, 0.2s);
    EXPECT_EQ(playerCar().boostInput, 1);
}

TEST_F(DrivingInput, HidingTheHudLetsGoOfThePedals) {
    holdKey(Key::W, 0.5s);
    GameplayUiHolder::Instance->Hide();
    // W is still down here, so the throttle drops because of the hidden panel and not because of
    // the key.
    world.runFrames();
    EXPECT_EQ(playerCar().throttleInput, 0);
}

TEST_F(DrivingInput, TheGamepadDrivesSteersAndReversesAndLetsGoWhenUnplugged) {
    GamepadFeed::press(GamepadControl::RightTrigger, 1);
    world.run(1.5s);
    EXPECT_GT(forwardSpeed(), 3);
    EXPECT_TRUE(world.session().GamepadAnalyticsSent);
    GamepadFeed::stick(GamepadControl::LeftStick, {-1, 0});
    world.run(1s);
    EXPECT_LT(turned(), -8);

    // The right trigger was never let go. Unplugging must clear it, or the car would drive on by
    // itself.
    GamepadFeed::disconnect();
    world.runFrames(2);
    EXPECT_EQ(playerCar().throttleInput, 0);
    // A press after the unplugging is enough to bring the gamepad back into use.
    GamepadFeed::press(GamepadControl::LeftTrigger, 1);
    EXPECT_TRUE(world.runUntil([] { return forwardSpeed() < -3; }, 8s));
    GamepadFeed::press(GamepadControl::East, 1);
    world.runFrames();
    EXPECT_EQ(playerCar().handbrakeInput, 1);
}

TEST_F(DrivingInput, AGamepadTakesOverFromThePanelUntilAKeyOrAFingerIsUsed) {
    // Looks for a pedal and a gear button, so that one part of the panel returning alone is not
    // enough.
    const auto panelShown = [] { return Object::findByName("Gas") && Object::findByName("Gear up"); };
    // Leaves W down as the gamepad takes over. A throttle of 2 below would mean that both sources
    // were added up.
    holdKey(Key::W, 0.2s);
    GamepadFeed::press(GamepadControl::RightTrigger, 1);
    world.runFrames();
    EXPECT_EQ(settings().controllerType, Source::XBox360One);
    EXPECT_FALSE(Object::findByName("Gas"));
    // Read once, not again through named axes, and the panel's last throttle is not left behind.
    EXPECT_EQ(playerCar().throttleInput, 1);
    InputFeed::key(Key::W, false);
    // With key and trigger both up the throttle must reach 0, while the handbrake button shows
    // that the gamepad is still read.
    GamepadFeed::press(GamepadControl::RightTrigger, 0);
    GamepadFeed::press(GamepadControl::East, 1);
    world.runFrames(2);
    EXPECT_EQ(playerCar().throttleInput, 0);
    EXPECT_EQ(playerCar().handbrakeInput, 1);

    GamepadFeed::press(GamepadControl::East, 0);
    const std::pair<const char*, std::function<void()>> waysBack[] = {
        {"a key", [&] { press(world, Key::W); }},
        {"a finger",
         [&] {
             tap(world, {Screen::width() / 2.f, Screen::height() / 2.f});
         }},
        {"unplugging", [] { GamepadFeed::disconnect(); }},
    };
    for (const auto& [name, giveBack] : waysBack) {
        // Each round first hands control to the gamepad again, since the way back tried before it
        // has returned control to the panel.
        press(world, GamepadControl::South);
        EXPECT_EQ(settings().controllerType, Source::XBox360One) << name;
        giveBack();
        world.runFrames(2);
        EXPECT_EQ(settings().controllerType, Source::Mobile) << name;
        EXPECT_TRUE(panelShown()) << name;
    }
}

TEST_F(DrivingInput, TheCarsOwnStateLimitsWhatTheDriverAsks) {
    // The gamepad first, as a key given afterwards brings the panel back while the trigger stays held.
    GamepadFeed::press(GamepadControl::RightTrigger, 1);
    world.runFrames();
    InputFeed::key(Key::W, true);
    world.runFrames(6); // The pedal fills in a fifteenth of a second.
    // The full pedal and the full trigger add up, 1 + 1.
    EXPECT_EQ(playerCar().throttleInput, 2);
    GamepadFeed::disconnect();

    // W remains down through the rest of the test. In this mode it gives no throttle until Space
    // is held too.
    playerCar().preWaitMode = true;
    world.runFrames();
    EXPECT_EQ(playerCar().throttleInput, 0);
    holdKey(Key::Space, 0.1s);
    EXPECT_EQ(playerCar().throttleInput, 1);

    // A car that may not be controlled ignores the held W and applies its handbrake by itself,
    // although Space is up.
    playerCar().preWaitMode = playerCar().canControl = false;
    InputFeed::key(Key::Space, false);
    world.run(0.5s);
    EXPECT_EQ(playerCar().throttleInput, 0);
    EXPECT_EQ(playerCar().handbrakeInput, 1);
}

TEST_F(DrivingInput, TheKeyboardSourceHidesThePanelAndAddsLightsAndGears) {
    using Indicators = QVL_CarControllerV3::IndicatorsOn;
    QVL_SceneManager::SetController(static_cast<int>(Source::Keyboard));
    EXPECT_FALSE(Object::findByName("Gas"));

    // The cases run in order and build on each other: the second Z switches off what the first
    // switched on, and E replaces the left indicator that Q set.
    for (const auto& [key, shown] : {std::pair{Key::Z, Indicators::All},
                                     {Key::Z, Indicators::Off},
                                     {Key::Q, Indicators::Left},
                                     {Key::E, Indicators::Right}}) {
        press(world, key);
        EXPECT_EQ(playerCar().indicatorsOn, shown);
    }
    holdKey(Key::K, 0.1s);
    EXPECT_TRUE(playerCar().highBeamHeadLightsOn);

    holdKey(Key::W, 1.5s);
    EXPECT_GT(forwardSpeed(), 3);
    // Changing gear by hand needs the automatic gearbox off. The current gear is read after that,
    // and half a second on the key must count as one change.
    settings().useAutomaticGear = false;
    const int gear = playerCar().currentGear;
    press(world, Key::LeftShift, 0.5s);
    EXPECT_EQ(playerCar().currentGear, gear + 1);

    // A source that writes nothing leaves the record as it was.
    settings().controllerType = Source::Custom;
    // Letting go of W would bring the throttle to 0 if any source still wrote to the record.
    InputFeed::releaseAll();
    world.run(0.5s);
    EXPECT_EQ(asked().throttleInput, 1);
}

TEST_F(DrivingInput, TheTrailerKeyLetsAHitchedTrailerGoAndDoesNothingWithoutOne) {
    QVL_SceneManager::SetController(static_cast<int>(Source::Keyboard));
    QVL_CarControllerV3& car = playerCar();
    const Vec3 parked = car.transform().position();
    press(world, Key::T);
    EXPECT_LT(distance(car.transform().position(), parked), 0.05f) << "no trailer: the car stands as it stood";
    EXPECT_TRUE(car.engineRunning);

    // A load hitched three metres behind the car.
    Rigidbody& load = addCrate(car.transform().position() - car.transform().forward() * 3.f + Axis::up * 0.5f);
    auto& hitch = load.object().add<FixedJoint>();
    // The joint sits on the load and ties it to the car's body. The car gets a reference to it,
    // through which the trailer key can find the joint.
    hitch.setConnectedBody(car.rigid.get());
    car.attachedTrailer = hitch;
    holdKey(Key::W, 1s);
    EXPECT_NEAR(distance(load.transform().position(), car.transform().position()), 3, 0.3f) << "towed";

    press(world, Key::T);
    // Both ends must be cleared: the car's reference and the joint on the load.
    EXPECT_FALSE(car.attachedTrailer);
    EXPECT_FALSE(load.object().get<FixedJoint>());
    // W has been down since the towing check, so the car simply drives on. From 3 m the gap has to
    // grow past 5.
    holdKey(Key::W, 1s);
    EXPECT_GT(distance(load.transform().position(), car.transform().position()), 5) << "left behind";
}

TEST_F(DrivingInput, AGamepadLayoutReadsItsNamedAxesAndSkipsTheUnnamed) {
    settings().controllerType = Source::PS4;
    // Binds the throttle to the right stick's vertical axis, and the stick pushed fully up gives
    // 1. The hazard lights go to the sideways axis of the pad's cross in the same way.
    settings().PS4_triggerRightInput = "Pad Right Y";
    settings().PS4_horizontalInput = "";
    settings().PS4_hazardIndicatorKB = "Pad DPad X";
    GamepadFeed::stick(GamepadControl::RightStick, {0, 1});
    // Pushed fully to the side, though no binding set here names this stick, so the steering must
    // stay at 0.
    GamepadFeed::stick(GamepadControl::LeftStick, {1, 0});
    GamepadFeed::press(GamepadControl::DPadRight, 1);
    world.runFrames(2);
    EXPECT_EQ(asked().throttleInput, 1);
    EXPECT_EQ(asked().steerInput, 0);
    EXPECT_EQ(playerCar().indicatorsOn, QVL_CarControllerV3::IndicatorsOn::All);
}

TEST(PlayerControls, TellsEachReceiverOnceUntilItIsReplaced) {
    struct Counter : PlayerControls::IGameplayActions {
        int calls = 0;
        void OnN(const InputAction&) override { ++calls; }
    } first, second;
    World world;
    PlayerControls controls;
    controls.Enable();
    controls.Gameplay().AddCallbacks(&first);
    // Adding the same receiver twice must not double its calls: one press makes 3 calls, not 6.
    controls.Gameplay().AddCallbacks(&first);
    press(world, GamepadControl::North);
    // Replaces the first receiver, which therefore hears nothing of the second press and stays at
    // 3.
    controls.Gameplay().SetCallbacks(&second);
    press(world, GamepadControl::North);
    // Another button, which must not reach OnN.
    press(world, GamepadControl::South);
    // Started, performed and cancelled.
    EXPECT_EQ(first.calls, 3);
    EXPECT_EQ(second.calls, 3);
}

} // namespace
} // namespace game
