#include "content/maps/gameplay_scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/files.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/hidden/test_helper.hpp"
#include "game/devtools/debug_utils.hpp"
#include "game/modes/challenges/missions.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/input/mobile_buttons.hpp"
#include "game/vehicles/input/ui_controller.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/physics_rig.hpp"
#include "support/picture.hpp"

namespace {

using namespace engine;
using namespace game;

constexpr Vec3 markerPlace{40, 0, 60};

void buildYard(bool tester, bool mission = false) {
    if (tester)
        qtx::HiddenInformation::TestHelper::CheckAgent();
    support::addBlock({0, -1, 0}, {2000, 2, 2000});
    if (mission) {
        Object& marker = Object::create("Mission marker");
        marker.transform().setPosition(markerPlace);
        marker.add<missionMarker>()._missionData = std::make_shared<MissionData>(MissionData{.missionIndex = 3});
    }
    content::addGameplay({});
}

class DeveloperPanel : public testing::Test, public support::Game {
protected:
    DeveloperPanel() : Game({.build = [] { buildYard(true); }}) {
        QVL_Settings::Instance()->controllerType = QVL_Settings::ControllerType::Keyboard;
        run(1s);
    }

    CollisionManager& collision() const { return *CollisionManager::instance; }
    Object& wheels() const { return gameplayManager::instance->loadedcar->transform().find("Wheel Models")->object(); }
};

TEST_F(DeveloperPanel, TheTestersPanelSwitchesTheCollisionHidesTheCarAndMirrorsItsInputs) {
    EXPECT_FALSE(support::isTextVisible("Light collision")) << "closed at first";
    support::click("Developer tools");
    support::shootIfAsked("developer_panel");
    EXPECT_TRUE(support::isTextVisible(fmt::format("FixedDeltaTime : {}", Time::stepLength())));

    support::click("Light collision");
    EXPECT_TRUE(collision().useDeravuCollision);
    support::click("Light collision on the GPU");
    EXPECT_TRUE(collision().useGPUComputing);
    support::click("Light collision");
    EXPECT_FALSE(collision().useDeravuCollision);

    support::click("Hide wheels");
    EXPECT_FALSE(wheels().isActive());
    support::click("Hide wheels");
    EXPECT_TRUE(wheels().isActive());

    support::click("Mirror inputs");
    InputFeed::key(Key::W, true);
    runFrames(3);
    const QVL_MobileButtons& touch = *Object::findAny<QVL_MobileButtons>();
    EXPECT_TRUE(touch.gasButton->testMode) << "lit by the keyboard's throttle";
    EXPECT_FALSE(touch.brakeButton->testMode);
    InputFeed::key(Key::W, false);

    support::click("Frame rate");
    runFrames(40);
    ASSERT_TRUE(FPSCounter::instance);
    EXPECT_GT(FPSCounter::instance->fps, 0);
}

TEST_F(DeveloperPanel, AStoreShotIsWrittenAtTheStoresSize) {
    support::click("Developer tools");
    support::click("Store shot");
    EXPECT_TRUE(std::filesystem::exists(Files::dataFolder() / "MirkShot" / "shot[1920_1080].png"));
}

TEST(DeveloperPanelMissions, OnAMapWithAMissionTheCarGoesToItsMarker) {
    support::Game game({.build = [] { buildYard(true, true); }});
    game.run(1s);
    EXPECT_FALSE(support::isTextVisible("Go there"));
    support::click("Developer tools");
    EXPECT_TRUE(support::isTextVisible("3")) << "the marker's mission";
    support::click("Go there");
    EXPECT_THAT(gameplayManager::instance->car->transform().position(),
                support::IsNear(markerPlace + Vec3(0, 2, 0), 0.05f))
        << "two metres above it";
}

TEST(DeveloperPanelHidden, WithoutTheTesterOverlayThereIsNoDevButton) {
    support::Game game({.build = [] { buildYard(false); }});
    game.run(0.5s);
    EXPECT_THROW(support::findOnScreen("Developer tools"), std::exception);
}

} // namespace
