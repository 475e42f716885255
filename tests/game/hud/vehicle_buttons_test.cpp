/*
 * Checks the buttons that appear for particular vehicles: firing for the tank, car 78, and flying
 * for the winged car, 77. Changing cars goes through the session and the gameplay manager, after
 * which the HUD has to show the buttons that fit the new car. Clicks are then compared with the
 * state of the car's own component and with the tint of the button's icon. The components belong
 * to the current car, so they are looked up again after a change.
 */
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "game/hud/fly_button.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/turret_shot_button.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/flying/flying_car.hpp"
#include "game/vehicles/tank/tank_drive_control.hpp"
#include "game/vehicles/tank/turret.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"

namespace {

using namespace engine;
using namespace game;

constexpr Color grey{0.5f, 0.5f, 0.5f, 1};

class VehicleButtons : public testing::Test {
protected:
    VehicleButtons() { world.run(0.5s); }

    // Goes through the HUD's views and not by a search, so a hidden button is found as well. Any
    // name other than Fire gives the fly button.
    static Object& button(std::string_view name) {
        const GameplayUiHolder& hud = *GameplayUiHolder::Instance;
        return name == "Fire" ? hud.TurretShotButtton->_shotButton->object() : hud.FlyButton->_flyButton->object();
    }
    static bool shown(std::string_view name) { return button(name).isActiveInHierarchy(); }
    static Color tintOf(std::string_view name) {
        return button(name).transform().find("Icon")->object().require<Graphic>().color();
    }
    void changeCar(int id) {
        // ChangeCar takes the car from the session, so the number has to be stored there first.
        // The half second lets the new car start and the HUD catch up.
        world.session().CurCar = id;
        gameplayManager::instance->ChangeCar();
        world.run(0.5s);
    }

    support::Game world{{.scene = "one gridmap"}};
};

TEST_F(VehicleButtons, TheFireButtonComesWithTheTankAndGreysOutWhileTheGunCools) {
    EXPECT_FALSE(shown("Fire"));
    EXPECT_FALSE(shown("Fly"));

    changeCar(78);
    ASSERT_TRUE(shown("Fire"));
    EXPECT_FALSE(shown("Fly"));
    const TurretShot& gun = support::playerCar().object().require<TurretShot>();
    support::click("Fire");
    EXPECT_TRUE(gun.culdown());
    EXPECT_EQ(tintOf("Fire"), grey);
    support::click("Fire"); // Ignored while it cools.
    // The gun cools for less than these 2.1 s, after which the icon has to lose its grey.
    world.run(2.1s);
    EXPECT_FALSE(gun.culdown());
    EXPECT_NE(tintOf("Fire"), grey);

    // After a respawn the turret is back at rest, following the camera, and the gun still fires.
    TurretRotator& turret = *support::playerCar().object().require<TankDriveControl>()._turretRotator;
    // Switches the turret's following off by hand, so that finding it on after the respawn shows
    // that the reset restored it.
    turret.SetRotationActive(false);
    support::click("Respawn");
    world.run(1s);
    EXPECT_TRUE(turret._rotationActive);
    support::click("Fire");
    EXPECT_TRUE(support::playerCar().object().require<TurretShot>().culdown());

    changeCar(0);
    EXPECT_FALSE(shown("Fire"));
}

TEST_F(VehicleButtons, TheFlyButtonArmsAndDisarmsTheWingedCarAndFollowsACarChange) {
    changeCar(77);
    ASSERT_TRUE(shown("Fly"));
    EXPECT_FALSE(shown("Fire"));
    FlyingCar& flight = support::playerCar().object().require<FlyingCar>();
    // The winged car arrives with flight already on, so the first click disarms it.
    EXPECT_TRUE(flight.FlightEnabled());
    EXPECT_NE(tintOf("Fly"), grey);
    support::click("Fly");
    EXPECT_FALSE(flight.FlightEnabled());
    EXPECT_EQ(tintOf("Fly"), grey);

    changeCar(78);
    EXPECT_FALSE(shown("Fly"));
    changeCar(77);
    EXPECT_TRUE(shown("Fly"));
    // Flight was switched off before the car was changed, yet the car that comes back has it on:
    // the choice is not carried over.
    EXPECT_TRUE(support::playerCar().object().require<FlyingCar>().FlightEnabled());
}

TEST_F(VehicleButtons, TheFeaturesPanelLocksOnlyATanksTurret) {
    support::click("Features");
    world.runFrames(2);
    EXPECT_FALSE(support::isTextVisible("Lock the turret"));
    support::click("All off");
    world.runFrames(2);

    changeCar(78);
    const TurretRotator& turret = *support::playerCar().object().require<TankDriveControl>()._turretRotator;
    support::click("Features");
    world.runFrames(2);
    EXPECT_TRUE(support::isTextVisible("Lock the turret"));
    support::click("Lock the turret");
    world.runFrames(2);
    EXPECT_FALSE(turret._rotationActive);
    support::click("Features");
    world.runFrames(2);
    // The turret was locked by the feature, so switching all features off has to let it turn
    // again.
    support::click("All off");
    world.runFrames(2);
    EXPECT_TRUE(turret._rotationActive);
}

} // namespace
