/*
 * Loads each freeroam map and checks its start places, first by rays and sphere casts against the
 * solid layers, then by letting the simulated car come to rest there. The tests take the map as
 * their parameter, and each builds its own Game on that map's scene. The settling test walks one
 * car through all the starts in order, repairing it between them, and expectSettledAt judges it
 * after each stop.
 */
#include "content/maps/maps.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics.hpp"
#include "game/cameras/obstacle_detector.hpp"
#include "game/layers.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/state/catalogue/car_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"

namespace {

using namespace engine;
using namespace content;

constexpr LayerMask world = game::layers::solidWorld;

class FreeroamMaps : public testing::TestWithParam<FreeroamMap> {};

/// Metres that a ray from bumper height runs from there before it meets something solid.
float freeRun(const Place& from) {
    // The ray starts 0.6 m above the place, since one at ground level could catch the road itself.
    const Pose pose = from.moved({0, 0.6f, 0}).pose();
    const auto hit = Physics::raycast({pose.position, pose.rotation * Axis::forward}, 1000, world);
    // Meeting nothing within 1000 m counts as infinitely far, so a caller can compare the result
    // with any minimum.
    return hit ? hit->distance : infinity;
}

TEST_P(FreeroamMaps, EveryStartIsOnTheGroundAndFacesOpenRoad) {
    const FreeroamMap& map = GetParam();
    const support::Game game({.scene = map.sceneName});
    // The settling test reads starts[0] unconditionally, so a map needs at least one start.
    ASSERT_THAT(map.starts.size(), testing::AllOf(testing::Ge(1u), testing::Le(4u)));
    for (std::size_t number = 0; number < map.starts.size(); ++number) {
        const Place& start = map.starts[number];
        // Runs from 4 m above the start to 4 m below it, so ground at a somewhat wrong height is
        // still found and fails the height check with a number.
        const auto ground = Physics::raycast({start.position + Axis::up * 4.f, -Axis::up}, 8, world);
        ASSERT_TRUE(ground) << number;
        EXPECT_NEAR(ground->point.y, start.position.y, 0.3f) << number;
        EXPECT_GT(freeRun(start), 25) << number;
    }
}

TEST_P(FreeroamMaps, TheChaseCameraHasRoomBehindTheCarAtEveryStart) {
    const FreeroamMap& map = GetParam();
    const support::Game game({.scene = map.sceneName});
    // Felt for as the camera's wall detector feels for walls, from the car's origin, back and a little up.
    const auto& detector = *Object::findAny<game::ObsticleDetector>();
    const float reach = game::currentCarData().distCam;
    for (std::size_t number = 0; number < map.starts.size(); ++number) {
        const Pose start = map.starts[number].pose();
        // A rise of 0.12 per metre tilts the cast up by about 7 degrees. Normalizing keeps reach a
        // true length along it.
        const Vec3 back = normalize(start.rotation * -Axis::forward + Axis::up * 0.12f);
        const auto wall =
            Physics::sphereCast({start.position, back}, detector._sphereRadius, reach, detector.layerMask);
        // gtest evaluates the streamed message only when the check fails, so wall holds a hit
        // whenever it is dereferenced there.
        EXPECT_FALSE(wall) << number << ": " << wall->collider->object().name << " " << wall->distance << " m behind";
    }
}

/// Whether the car is at rest there, upright and whole.
void expectSettledAt(const Place& start, int number) {
    const game::QVL_CarControllerV3& car = *game::gameplayManager::instance->car;
    EXPECT_LT(distance(car.transform().position(), start.position), 0.5f) << number;
    EXPECT_LT(length(car.rigid->velocity()), 0.1f) << number;
    // A dot product of 0.98 allows a lean of about 11 degrees.
    EXPECT_GT(dot(car.transform().up(), Axis::up), 0.98f) << number;
    // With no parts the loop below would pass without checking anything. A failed ASSERT leaves
    // only this helper, so the test goes on to the next start.
    ASSERT_FALSE(game::CollisionManager::instance->allCloth.empty());
    for (const auto& part : game::CollisionManager::instance->allCloth)
        EXPECT_EQ(part->currentHealth, 1) << number << " " << part->name();
}

TEST_P(FreeroamMaps, TheCarSettlesUndamagedAtEveryStart) {
    const FreeroamMap& map = GetParam();
    support::Game game({.scene = map.sceneName});
    game.run(3s);
    // Nothing has moved the car yet: the scene itself has to put it at the first start.
    expectSettledAt(map.starts[0], 0);
    for (std::size_t number = 1; number < map.starts.size(); ++number) {
        // As a respawn there does it.
        Object& marker = Object::create("Start");
        marker.transform().setPose(map.starts[number].pose());
        game::resetButton::Repair(&marker.transform());
        marker.destroy();
        // Sets the exact pose after the repair, so the next three seconds begin from there.
        game::gameplayManager::instance->car->placeAtRest(map.starts[number].pose());
        game.run(3s);
        expectSettledAt(map.starts[number], static_cast<int>(number));
    }
}

INSTANTIATE_TEST_SUITE_P(, FreeroamMaps, testing::ValuesIn(freeroamMaps().begin(), freeroamMaps().end()),
                         [](const testing::TestParamInfo<FreeroamMap>& info) {
                             std::string name = info.param.sceneName;
                             // gtest allows only letters, digits and underscores in these names,
                             // and they must still differ once the spaces are gone.
                             std::erase(name, ' ');
                             return name;
                         });

} // namespace
