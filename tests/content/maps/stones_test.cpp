/*
 * Plays the stones scene and checks its two set pieces, the rocks hurled at a respawn and the hole
 * with its echo, shelter and voice. Both tests load the scene through a support::Game and let two
 * seconds pass before they act. The first respawns through the reset button and reads the rocks'
 * transforms and velocities; the second drives the car in and out by key presses and reads the
 * state from the game's singletons.
 */
#include "content/maps/stones/stones.hpp"
#include "engine/audio/listener.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/controls/slider.hpp"
#include "game/environment/clouds.hpp"
#include "game/modes/challenges/fall_rocks.hpp"
#include "game/sound/audio_controller.hpp"
#include "game/sound/bus.hpp"
#include "game/sound/reverb_zones.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/picture.hpp"

namespace {

using namespace engine;
using namespace content;

TEST(Stones, EveryRespawnHurlsTheRocksDownTheSlopeAtTheRoad) {
    support::Game game({.scene = stones::sceneName});
    game.run(2s);
    const auto* fall = Object::findAll<game::fallRocksScenario>().front();
    // The loop below uses one index for a rock and its starting point, so the two lists must match
    // in length.
    ASSERT_EQ(fall->rocks.size(), fall->initPos.size());

    // The second round starts with rocks that have already rolled down, so it shows that a respawn
    // brings them back to their start before it throws them.
    for (int round = 0; round < 2; ++round) {
        game::resetButton::instance->reset(game::InterstitialSource::respawn_click, false);
        // The check comes a tenth of a second after the throw, while a rock is still close to its
        // start but already has its speed.
        game.run(0.1s);
        for (std::size_t i = 0; i < fall->rocks.size(); ++i) {
            const Transform& rock = fall->rocks[i]->object().transform();
            const Vec3 scale = rock.localScale();
            EXPECT_THAT(scale.x, testing::AllOf(testing::Ge(fall->minSize), testing::Le(fall->maxSize)));
            EXPECT_FLOAT_EQ(scale.z, 3 * scale.x);
            EXPECT_LT(distance(rock.position(), fall->initPos[i]), 5) << "thrown from where it began";
            EXPECT_LT(fall->rocks[i]->velocity().x, -5) << "thrown towards the road";
        }
        game.run(8s);
        // The slope falls towards smaller x, as the negative throwing speed shows, so a rock
        // counts once its x is below the limit. Half the rocks are enough, rounded down: 3 of 7
        // would do.
        int reached = 0;
        for (const auto& rock : fall->rocks)
            reached += rock->object().transform().position().x < stones::roadX + stones::slopeFoot + 15;
        EXPECT_GE(reached, static_cast<int>(fall->rocks.size()) / 2) << round;
    }
}

TEST(Stones, ACarThatWaitsInTheMineWorkingHearsTheGnomeAndItsEchoAndShelterEndOutside) {
    support::Game game({.scene = stones::sceneName});
    support::startGraphicsForShots();
    game.run(2s);
    game::clouds::instance->wetnessSlider->setValue(400);
    const Place mouth = stones::gnomeHole;
    support::shootIfAsked("gnome_hole", mouth.moved({-5, 2.5f, -16}).position, mouth.moved({0, 2, 4}).position);
    // The echo shows in two places, the bus's reverb volume and the reverb component. Each call
    // checks that they agree before it returns the answer.
    const auto echoes = [] {
        const bool carSound = game::Bus::instance->reverbVolume == game::Bus::tunnelReverb;
        EXPECT_EQ(game::gameplayManager::instance->reverb->isEnabled(), carSound);
        return carSound;
    };
    const auto speaks = [] {
        return game::fmodAudioController::instance->IsEmitterPlaying(game::FmodEmitterId::Gnome);
    };
    EXPECT_FALSE(echoes());

    // The car starts ten metres before the mouth and faces along its heading, so the throttle
    // alone takes it in.
    support::playerCar().placeAtRest({mouth.moved({0, 0.1f, -10}).position, fromEuler(0, mouth.heading, 0)});
    game.run(1s);
    InputFeed::key(Key::W, true);
    ASSERT_TRUE(game.runUntil([] { return game::reverbZone::instance->controllerGnome->insideGnomeHole; }, 10s));
    InputFeed::key(Key::W, false);
    // Space stays down until the voice has been heard, which keeps the car in the hole through the
    // long wait. It is let go before S backs the car out.
    InputFeed::key(Key::Space, true);
    // runUntil gives false when the time runs out, which is what is wanted here. These 9.5 s end
    // before the earliest voice, and the 11 s further down bring the wait to 20.5 s, just past the
    // latest.
    EXPECT_FALSE(game.runUntil(speaks, 9.5s)) << "the first voice comes ten seconds in at the soonest";
    EXPECT_TRUE(echoes());
    EXPECT_TRUE(game::clouds::GetInTunnel()) << "out of the rain";
    EXPECT_GT(support::playerCar().transform().position().x, mouth.position.x + 2) << "inside, at rest";
    support::shootIfAsked("gnome_hole_inside", mouth.moved({1.5f, 1.6f, 3}).position,
                          mouth.moved({0.8f, 1.4f, stones::gnomeHoleDepth}).position);
    EXPECT_TRUE(game.runUntil(speaks, 11s)) << "and twenty at the latest";

    InputFeed::key(Key::Space, false);
    InputFeed::key(Key::S, true);
    ASSERT_TRUE(game.runUntil([] { return !game::reverbZone::instance->controllerGnome->insideGnomeHole; }, 15s))
        << "backed out";
    InputFeed::key(Key::S, false);
    game.run(0.5s);
    EXPECT_FALSE(echoes());
    EXPECT_FALSE(game::clouds::GetInTunnel());
}

} // namespace
