#include "engine/physics/wheel_controller.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/linkages.hpp"
#include "support/game.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

TEST(Linkages, TurnSlideAndSqueezeByTheirTargetsTravel) {
    World world;
    Transform& target = Object::create().transform();
    const auto& tilt = spawn<angleXPos>([&](angleXPos& link) { link.target = target; });
    const auto& spring = spawn<ikAngle>([&](ikAngle& link) {
        link.target = target;
        link.usePos = link.useScale = true;
        link.maxPosAxisSelf = 0.04f;
        link.maxScale = 0.2f;
    });
    target.setPosition({0, 0.05f, 0});
    world.runFrames();
    EXPECT_NEAR(tilt.transform().localEuler().x, 10, 0.01f);
    EXPECT_THAT(spring.transform().localPosition(), IsNear(Vec3(0, 0.02f, 0)));
    EXPECT_THAT(spring.transform().localScale(), IsNear(Vec3(1, 0.9f, 1)));

    target.setPosition({0, 0.3f, 0});
    world.runFrames();
    EXPECT_NEAR(tilt.transform().localEuler().x, 20, 0.01f);
}

TEST(Linkages, AnAxleLeansItsWheelsUntilOneIsKnockedAside) {
    Game game({.scene = "one gridmap"});
    game.runFrames(2);
    Object& car = *gameplayManager::instance->loadedcar;
    const auto addEnd = [&](float x) -> WheelController& {
        WheelController& wheel = car.addChild().add<WheelController>();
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
    game.runFrames(5);
    EXPECT_NEAR(spring.localScale().y, 1.22f, 0.01f); // 0.084 m of sag on a spring of 0.38 m.
}

} // namespace
} // namespace game
