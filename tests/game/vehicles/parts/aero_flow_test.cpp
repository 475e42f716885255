/*
 * Checks the air flow view, which is switched by a button and draws lines over the car. A shower
 * works out a row of points, marks those that met the car, and passes positions and colour stops
 * on to its line renderer. The fixture lets the car settle first, and the tests look up the view
 * through aeroBox::instace at each use, so they follow a change of car.
 */
#include "content/maps/gridmap/gridmap.hpp"
#include "engine/render/effects/line_renderer.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/aero_flow.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"

namespace game {
namespace {

using namespace engine;

class AirFlow : public testing::Test {
protected:
    support::Game game{{.scene = content::gridmap::sceneName}};

    AirFlow() { game.run(1s); }

    static aeroBox& view() { return *aeroBox::instace; }
    void show() {
        support::click("Air flow");
        game.runFrames(3);
    }
};

TEST_F(AirFlow, LinesRunOverTheCarFromAheadOfItAndThoseBesideItStayLevel) {
    EXPECT_FALSE(view().object().isActive());
    show();
    ASSERT_TRUE(view().object().isActive());
    const Transform& car = gameplayManager::instance->car->transform();
    support::shootIfAsked("air_flow", car.position() + car.right() * 5.f + car.up() * 2.f + car.forward() * 2.f,
                          car.position());
    const aeroDynamicShower& middle = *view().showers.at(view().showers.size() / 2);
    ASSERT_EQ(middle.posFlow.size(), aeroDynamicShower::maxFlowCount);
    EXPECT_FALSE(middle.collided.front());
    EXPECT_GT(std::ranges::count(middle.collided, true), 20);
    EXPECT_EQ(middle.gradient.stops.size(), aeroDynamicShower::keyCount);
    EXPECT_FLOAT_EQ(middle.posFlowLocal.front().y, middle.firstCollidedHeight - 0.1f) << "ahead of the car";
    EXPECT_GT(middle.firstCollidedHeight, 0.4f);

    aeroDynamicShower& wide = *view().showers.front();
    // Three metres to the side the row misses the car, so no point may be marked and the line has
    // to keep the shower's height.
    wide.transform().translate(wide.transform().right() * 3.f);
    wide.flowCount = 10;
    // Called directly, so the new place and count take effect without waiting for a frame. Ten
    // points with a stop at each fifth give stops at 0 and 5.
    wide.calculateFlow();
    EXPECT_THAT(wide.collided, testing::Each(false));
    for (const Vec3 point : wide.posFlowLocal)
        EXPECT_FLOAT_EQ(point.y, wide.transform().position().y) << "level, though the car leans a little";
    EXPECT_NEAR(wide.posFlow.front().y, wide.upVal, 1e-5f);
    EXPECT_EQ(wide.gradient.stops.size(), 2) << "points 0 and 5 only";
    EXPECT_EQ(wide.line->points, wide.posFlow);
}

TEST_F(AirFlow, TheButtonReachesTheCarOfTheMomentAndHidesTheViewAgain) {
    // The car is replaced before the button is first pressed, so a button still tied to the first
    // car would fail here.
    gameplayManager::instance->ChangeCar();
    game.runFrames(3);
    show();
    EXPECT_TRUE(view().object().isActive());
    EXPECT_TRUE(view().object().transform().isUnder(gameplayManager::instance->car->transform()));
    support::click("Air flow");
    EXPECT_FALSE(view().object().isActive());
}

} // namespace
} // namespace game
