/*
 * Checks the parts that move along with others: a link reads where its target, wheel, pedal or
 * engine is and turns, slides or stretches its own transform to suit. The first test spawns two
 * links in a bare World, and the second builds an axle by hand beneath a running game's car. The
 * others read the x-ray parts of a driven car, finding them by object name. The steps run in a
 * fixed order: measure the rest state, cause the movement, run frames so that the links update,
 * then compare with the rest state. A rest value read after the movement would prove nothing.
 */
#include "engine/physics/wheel_controller.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/linkages.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/player_input.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

TEST(Linkages, TurnSlideAndSqueezeByTheirTargetsTravel) {
    World world;
    Transform& target = Object::create().transform();
    // The target still stands at the origin when both links are spawned, so the heights set later
    // are also its travel from rest.
    const auto& tilt = spawn<angleXPos>([&](angleXPos& link) { link.target = target; });
    const auto& spring = spawn<ikAngle>([&](ikAngle& link) {
        link.target = target;
        link.usePos = link.useScale = true;
        link.maxPosAxisSelf = 0.04f;
        link.maxScale = 0.2f;
    });
    target.setPosition({0, 0.05f, 0});
    world.runFrames();
    // At 0.05 m both links are halfway: 10 of the 20 degrees reached below, 0.02 of the 0.04 m
    // slide, and 0.1 of the 0.2 squeeze, which leaves a y scale of 0.9.
    EXPECT_NEAR(tilt.transform().localEuler().x, 10, 0.01f);
    EXPECT_THAT(spring.transform().localPosition(), IsNear(Vec3(0, 0.02f, 0)));
    EXPECT_THAT(spring.transform().localScale(), IsNear(Vec3(1, 0.9f, 1)));

    target.setPosition({0, 0.3f, 0});
    world.runFrames();
    // Six times the earlier travel only doubles the angle, so the tilt stops at a limit instead of
    // growing to 60 degrees.
    EXPECT_NEAR(tilt.transform().localEuler().x, 20, 0.01f);
}

TEST(Linkages, AnAxleLeansItsWheelsUntilOneIsKnockedAside) {
    Game game({.scene = "one gridmap"});
    game.runFrames(2);
    Object& car = *gameplayManager::instance->loadedcar;
    const auto addEnd = [&](float x) -> WheelController& {
        WheelController& wheel = car.addChild().add<WheelController>();
        // The controllers are switched off so that they serve as plain holders of a position and a
        // camber, and the camber read below comes from the axle.
        wheel.setEnabled(false);
        wheel.transform().setLocalPosition({x, 0, 0});
        return wheel;
    };
    WheelController &left = addEnd(-1), &right = addEnd(1);
    Transform& beam = car.addChild().transform();
    spawn<copyPosBetween>([&](copyPosBetween& axle) {
        axle.beam = beam;
        axle.p1 = left.transform();
        axle.p2 = right.transform();
        axle.wheels = {left, right};
        axle.replaceWheelCamber = true;
    });

    // Where the right wheel goes, and then the beam's height and the left wheel's camber.
    const std::tuple<Vec3, float, float> steps[] = {
        {{1, 0.2f, 0}, 0.1f, 5.71f}, {{1.1f, 0.4f, 0}, 0.2f, 5.71f}, {{1.2f, 0.6f, 0}, 0.2f, 5.71f}};
    // The steps build on one another. First the beam sits at the midpoint, 0.2 / 2 = 0.1, and the
    // camber is atan(0.2 / 2) = 5.71 degrees. With the right wheel 0.1 m out of place the beam
    // still follows to 0.4 / 2 = 0.2, but the camber stays at 5.71 where the slope would give
    // atan(0.4 / 2.1) = 10.8. At 0.2 m out the beam stays too, at 0.2 and not 0.3.
    for (const auto& [place, height, camber] : steps) {
        right.transform().setLocalPosition(place);
        game.runFrames();
        EXPECT_NEAR(beam.localPosition().y, height, 0.001f);
        EXPECT_NEAR(left.camber, camber, 0.02f);
    }
}

TEST(Linkages, TheXraySuspensionStretchesWhenTheWheelsHang) {
    Game game({.scene = "one gridmap"});
    game.run(2s);
    const Transform& spring = Object::findByName("Spring")->transform();
    EXPECT_NEAR(spring.localScale().y, 1, 0.05f);
    gameplayManager::instance->car->transform().translate(Axis::up * 5.f);
    // A fall from 5 m takes about a second, so after five frames the car is still in the air with
    // its wheels hanging.
    game.runFrames(5);
    EXPECT_NEAR(spring.localScale().y, 1.22f, 0.01f); // 0.084 m of sag on a spring of 0.38 m.
}

TEST(Linkages, TheTanksAccessoryBeltRunsInTheXrayWhileItsEngineTurns) {
    Game game({.scene = "one gridmap", .car = 78});
    game.run(1s);
    click("X-ray");
    game.run(1.2s);
    Object& belt = *Object::findByName("Accessory belt");
    const Material& ribs = *belt.require<MeshRenderer>().material();
    const Material& rest = *GameContext::Instance->CarsData->suspensionMat;
    // The addresses are compared, not the contents: scrolling the texture of a shared material
    // would move it on the other parts that use it as well.
    EXPECT_NE(&ribs, &rest) << "a material of its own";
    EXPECT_TRUE(belt.require<MeshRenderer>().isEnabled());
    EXPECT_EQ(ribs.getFloat("_StartDistance"), rest.getFloat("_StartDistance")) << "as far drawn as the rest";
    const Transform& pulley = Object::findByName("Pulley")->transform();
    const auto turned = [&] { return pulley.localEuler().z; };

    const float before = ribs.getTextureOffset("_MainTex").x;
    const float pulleyBefore = turned();
    game.run(1s);
    EXPECT_NEAR(ribs.getTextureOffset("_MainTex").x - before, 325, 10) << "a second of running";
    // The bump map has to scroll in step with the main texture, or the relief would slide across
    // the ribs.
    EXPECT_EQ(ribs.getTextureOffset("_BumpMap"), ribs.getTextureOffset("_MainTex"));
    EXPECT_NE(turned(), pulleyBefore);
    support::shootIfAsked("xray_tank_belt",
                          pulley.position() +
                              gameplayManager::instance->car->transform().vectorToWorld({0.2f, 0.05f, 0.75f}),
                          pulley.position());

    gameplayManager::instance->car->KillEngine();
    // Two frames pass before the offset is read, so that the stop has taken effect; from then on
    // the comparison is exact and even a slow drift would fail.
    game.runFrames(2);
    const float stopped = ribs.getTextureOffset("_MainTex").x;
    game.run(0.5s);
    EXPECT_EQ(ribs.getTextureOffset("_MainTex").x, stopped) << "it stands with the engine";
}

/// The player's car on the proving ground, with the x-ray on.
class CarLinkages : public testing::Test {
protected:
    Game game{{.scene = "one gridmap"}};

    CarLinkages() {
        game.run(1s);
        click("X-ray");
        game.run(1.2s);
    }
    // Gathers the car's mesh parts of that name, inactive ones included, and returns the one after
    // the first `skip` matches. With too few matches, at() throws and the test fails there. The
    // car is looked up at each call, so a reference kept from an earlier call belongs to the car
    // of that time.
    static Transform& named(std::string_view name, int skip = 0) {
        std::vector<Transform*> found;
        for (MeshFilter* part :
             gameplayManager::instance->car->object().getAllInChildren<MeshFilter>(Inactive::Include))
            if (part->name() == name)
                found.push_back(&part->transform());
        return *found.at(skip);
    }
    /// What the track rod of a front wheel reaches for.
    static Transform& steeringArm(int side) { return *named("Disc", side).find("Steering arm"); }
    static QVL_CarControllerV3& car() { return *gameplayManager::instance->car; }
};

TEST_F(CarLinkages, TheSteeringColumnShaftAndTrackRodsGoWithTheSteering) {
    // Seen from above, in the car: the track rods stay level.
    const auto reach = [&](int side) {
        const Vec3 span = steeringArm(side).position() - named("Track rod", side).position();
        return car().transform().directionToLocal(span) * Vec3(1, 0, 1);
    };
    // Both lengths and the shaft's angles have to be taken before the key goes down, as they are
    // the rest values for the checks below.
    const std::array restReach{length(reach(0)), length(reach(1))};
    const Vec3 shaftRest = named("Steering shaft").localEuler();
    InputFeed::key(Key::D, true);
    game.run(0.6s);
    const Transform& wheel = named("steeringWheel");
    // Euler angles may wrap, so deltaAngle turns a reading such as 330 into -30 before its size is
    // taken. Without this assertion, a wheel that never turned would let the following comparisons
    // pass.
    ASSERT_GT(std::abs(deltaAngle(0, wheel.localEuler().z)), 20) << "the steering wheel is turned";
    EXPECT_LT(angleBetween(named("Steering column").localRotation(), wheel.localRotation()), 0.1f);
    const Vec3 shaft = named("Steering shaft").localEuler();
    // Unlike the column, which copies the wheel's whole rotation, the shaft takes over the turn
    // about z alone and keeps its own slant in x and y.
    EXPECT_NEAR(deltaAngle(shaft.z, wheel.localEuler().z), 0, 0.1f);
    EXPECT_NEAR(deltaAngle(shaft.x, shaftRest.x), 0, 0.1f);
    EXPECT_NEAR(deltaAngle(shaft.y, shaftRest.y), 0, 0.1f);

    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        const Transform& rod = named("Track rod", side);
        const Vec3 along = car().transform().directionToLocal(rod.right()) * Vec3(1, 0, 1);
        EXPECT_LT(angleBetween(along, reach(side)), 1) << "it points at the arm";
        // The rod stretches along its own x axis from a scale of 1 at rest: if the arm was 0.30 m
        // away and is now 0.33 m away, the x scale has to be 1.1.
        EXPECT_NEAR(restReach[side] * rod.localScale().x, length(reach(side)), 0.005f) << "and reaches it";
    }
    const Vec3 frontAxle = (steeringArm(0).position() + steeringArm(1).position()) / 2.f;
    support::shootIfAsked("xray_steering", frontAxle + car().transform().vectorToWorld({-0.9f, 1.3f, 1.1f}), frontAxle);
    support::shootIfAsked("xray_column", frontAxle + car().transform().vectorToWorld({-1.8f, 0.9f, -0.6f}),
                          named("Steering shaft").position());
    InputFeed::key(Key::D, false);
}

TEST_F(CarLinkages, ThePushrodsSlideInWithTheirPedals) {
    const Vec3 throttleRest = named("Throttle rod").localPosition();
    const Vec3 brakeRest = named("Brake rod").localPosition();
    InputFeed::key(Key::W, true);
    game.run(0.5s);
    const float travel = distance(named("Throttle rod").localPosition(), throttleRest);
    // The end of a 0.07 m lever turned by 20 degrees moves 0.07 * 0.342 = 0.024 m.
    EXPECT_NEAR(travel, 0.07f * std::sin(20 * degToRad), 0.002f) << "fully pressed";
    EXPECT_EQ(named("Brake rod").localPosition(), brakeRest);
    InputFeed::key(Key::W, false);
    game.run(0.5s);
    EXPECT_THAT(named("Throttle rod").localPosition(), IsNear(throttleRest));
}

TEST_F(CarLinkages, TheRearTrailingArmsTiltAsTheWheelsHang) {
    EXPECT_NEAR(deltaAngle(0, named("Trailing arm").localEuler().x), 0, 3) << "at rest";
    car().transform().translate(Axis::up * 5.f);
    game.runFrames(5);
    const auto& arm = named("Trailing arm").object().require<angleXPos>();
    // Negative x angles point down here. With a maxAngle of 20, for example, the arm has to pass
    // -12 degrees.
    EXPECT_LT(deltaAngle(0, named("Trailing arm").localEuler().x), -arm.maxAngle * 0.6f) << "tilted down after it";
}

} // namespace
} // namespace game
