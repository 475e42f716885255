#include "content/maps/deformers/deformers.hpp"
#include "content/maps/scenarios/accident.hpp"
#include "content/maps/scenarios/bot_races.hpp"
#include "content/maps/utah/utah.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/layers.hpp"
#include "game/modes/challenges/wipe_out.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/scenario_game.hpp"

#include <fmt/format.h>

namespace {

using namespace engine;
using namespace game;

/// What the chase camera showed over a stretch of play.
struct Watched {
    float nearest = infinity; ///< Metres from the drawn camera to the car's own solid shell; 0 inside it.
    int carOutOfPicture = 0;  ///< Frames in which the car's middle was off the screen.
};

Watched watch(support::Game& game, int frames, const std::string& shots) {
    const gameplayManager& hub = *gameplayManager::instance;
    const MeshCollider* shell = nullptr;
    for (const MeshCollider* collider : hub.car->object().getAllInChildren<MeshCollider>())
        if (collider->object().layer() == layers::carBody)
            shell = collider;
    EXPECT_TRUE(shell);
    Watched seen;
    for (int frame = 0; frame < frames && shell; ++frame) {
        game.runFrames();
        const Vec3 eye = hub.camMain->transform().drawnPose().position;
        seen.nearest = std::min(seen.nearest, distance(shell->closestPoint(eye), eye));
        const Vec3 middle = hub.camMain->worldToViewport(hub.car->transform().drawnPose().toWorld({0, 0.9f, 0}));
        if (middle.z <= 0 || middle.x < 0 || middle.x > 1 || middle.y < 0 || middle.y > 1)
            ++seen.carOutOfPicture;
        if (frame % 30 == 0)
            support::shootIfAsked(fmt::format("{}{:03}", shots, frame));
    }
    return seen;
}

TEST(ChaseInPlay, ACarBackedIntoAWallIsSeenFromOverItsRoofNotFromInside) {
    support::Game game({.scene = content::utah::sceneName});
    support::startGraphicsForShots();
    game.run(2s);
    // The crash wall stands 14 m behind the start: reversing, the car hits it at some 25 km/h, and its tail gives.
    InputFeed::key(Key::S, true);
    const Watched seen = watch(game, 480, "backed_into_the_wall");
    EXPECT_GT(seen.nearest, 1);
    EXPECT_EQ(seen.carOutOfPicture, 0);
}

TEST(ChaseInPlay, AHammerSwingingByLeavesTheCameraBackAndAColumnBehindTheCarLeavesItOverTheRoof) {
    support::Game game({.scene = content::deformers::sceneName});
    support::startGraphicsForShots();
    game.run(2s);
    const Vec3 underTheFirstHammer(0, content::deformers::deckHeight + 0.1f, content::deformers::tyresFrom + 20);
    const struct {
        const char* name;
        Vec3 at;
        float heading;
        float nearest; ///< Metres from the car's shell that the camera keeps.
    } cases[] = {
        // Across the deck, the hammer swings through the line from the car to the camera, twice each swing: it passes,
        // and the camera stays where it chases from, 7 m back, rather than leap in front of it onto the car's boot.
        {"hammer", underTheFirstHammer + Vec3(5.5f, 0, 0), 90, 5},
        // Turned sideways by a hit, with its tail a hand's breadth from the gantry's column.
        {"column", underTheFirstHammer + Vec3(6, 0, 0), 270, 1},
    };
    for (const auto& [name, at, heading, nearest] : cases) {
        Object::findAny<recordRigidbody>()->isPlay = true;
        support::playerCar().placeAtRest({at, fromEuler(0, heading, 0)});
        game.run(1s); // For the camera to swing round behind the car.
        const Watched seen = watch(game, 300, name);
        EXPECT_GT(seen.nearest, nearest) << name;
        EXPECT_EQ(seen.carOutOfPicture, 0) << name;
    }
}

const support::ScenarioEntry pack{
    .scenario = content::bot_races::packSceneName, .tile = "Survival run", .scene = content::bot_races::packSceneName};
const support::ScenarioEntry accident{.scenario = "Accident Scenario",
                                      .tile = "Accident Scenario",
                                      .scene = content::accident::sceneName,
                                      .flight = 2.5s};

/// Degrees between the way the camera looks and the way the car faces, on the level.
float offBehind() {
    const gameplayManager& hub = *gameplayManager::instance;
    const Vec3 look = hub.camMain->transform().drawnPose().rotation * Axis::forward;
    const Vec3 facing = hub.car->transform().drawnPose().rotation * Axis::forward;
    return std::abs(deltaAngle(std::atan2(look.x, look.z) * radToDeg, std::atan2(facing.x, facing.z) * radToDeg));
}

/// The worst of the next few frames.
float offBehindOver(support::Game& game, int frames) {
    float worst = 0;
    for (int frame = 0; frame < frames; ++frame) {
        game.runFrames();
        worst = std::max(worst, offBehind());
    }
    return worst;
}

TEST(ChaseInPlay, ARespawnOrALevelsStartShowsTheCarFromBehindAtOnce) {
    {
        support::ScenarioGame game(pack, 0);
        game.enterFromMenu();
        // Turned across the road after a crash, and the camera has come round behind it.
        game.run(1s);
        const Pose crashed = support::playerCar().transform().pose();
        support::playerCar().placeAtRest({crashed.position + Vec3(3, 0, 0), fromEuler(0, 80, 0)});
        game.run(3s);
        support::click("Respawn");
        EXPECT_LT(offBehindOver(game, 10), 2) << "back on the road, facing along it";
    }
    {
        // The second level starts in the same street from another place, the other way.
        support::ScenarioGame game(accident, 1);
        game.enterFromMenu();
        EXPECT_LT(offBehindOver(game, 10), 2);
    }
}

} // namespace
