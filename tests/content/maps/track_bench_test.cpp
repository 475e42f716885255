#include "content/maps/bench/track_bench.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/vehicles/tank/planar_track.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"

namespace {

using namespace engine;
using namespace game;

TEST(TrackBench, TheHiddenMenuOpensAFlatTankThatDrivesAlongItsFloorWithItsTrackRunningRoundItsWheels) {
    support::Game game({.scene = "MainMenu"});
    game.run(0.5s);
    support::openHiddenMenu(game);
    support::click("Track bench");
    ASSERT_TRUE(game.reachScene(content::trackBenchSceneName));
    support::startGraphicsForShots();
    game.runFrames(2);
    const auto* hull = Object::findByName("Planar tank");
    ASSERT_TRUE(hull);
    const TankTrack& track = *hull->getInChildren<TankTrack>();
    const TankTrackController& driver = hull->require<TankTrackController>();
    // Five wheels 0.9 m apart, and the belt 0.42 m round each: two runs of 3.6 m and a circle's worth of bends, a
    // little shorter for the straight steps between the points round the bends.
    EXPECT_NEAR(track.pathLength(), 2 * 3.6f + 2 * pi * 0.42f, 0.25f);
    EXPECT_EQ(std::ssize(track.segments()), static_cast<int>(std::floor(track.pathLength() / 0.2f)));

    const float startX = hull->transform().position().x;
    const TrackSegmentState& link = track.segments().front()->require<TrackSegmentState>();
    InputFeed::key(Key::D, true);
    game.run(2s);
    // The wheels' rims and the belt run at the hull's top speed, 5 m/s.
    const float before = link.distanceAlongPath;
    game.runFrames();
    EXPECT_NEAR(std::fmod(link.distanceAlongPath - before + track.pathLength(), track.pathLength()), 5 * Time::delta(),
                1e-3f);
    support::shootIfAsked("track_bench");
    const Rigidbody& body = hull->require<Rigidbody>();
    EXPECT_GT(hull->transform().position().x - startX, 4) << "it drives to the right";
    EXPECT_LT(std::abs(body.velocity().x), 5.3f) << "no faster than its top speed";
    EXPECT_NEAR(hull->transform().position().z, 0, 1e-3f) << "in its plane";
    EXPECT_NEAR(driver.wheelSpeed(), -driver.moveSpeed, 1e-3f);
    InputFeed::key(Key::D, false);
    game.runFrames();
    EXPECT_EQ(driver.wheelSpeed(), 0) << "the wheels stop at once";

    // The floor is one mesh of its blocks, and the hull one of its pieces with a sub-mesh for each of its two paints.
    const Object& floor = *Object::findByName("Floor");
    EXPECT_EQ(floor.transform().childCount(), 5);
    for (const Transform* block : floor.transform().children())
        EXPECT_FALSE(block->object().isActive());
    EXPECT_EQ(floor.require<MeshFilter>().mesh()->vertexCount(), 5 * 24);
    const Object& look = hull->transform().find("Hull look")->object();
    EXPECT_EQ(look.transform().childCount(), 0);
    EXPECT_EQ(look.require<MeshRenderer>().materials().size(), 2u);
}

} // namespace
