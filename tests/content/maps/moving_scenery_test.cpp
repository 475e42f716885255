/*
 * Runs the maps and watches what moves by itself or answers the car: the tower crane, balloons and
 * tumbleweeds, cameras and replay tag, circuit waypoints, crate shuttle, an advert dialog,
 * traction aid and axle beam. The usual pattern is to look up live transforms, copy their starting
 * values, step simulated time and compare. The references follow the scene as it runs, so a
 * baseline has to be copied out before the next run call. Many checks are dot products of unit
 * vectors, where a bound of 0.9999 allows about 0.8 degrees of error.
 */
#include "content/maps/city/city.hpp"
#include "content/maps/gridmap/gridmap.hpp"
#include "content/maps/scenarios/arena_scenario.hpp"
#include "content/maps/utah/utah.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_controller.hpp"
#include "engine/platform/services/local_ads.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/lens_flare.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/ui/controls/button.hpp"
#include "game/cameras/helpers/followers.hpp"
#include "game/layers.hpp"
#include "game/replay/mirk_recorder.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_core.hpp"
#include "game/vehicles/car/driving_scene_manager.hpp"
#include "game/vehicles/car/wheel_collider.hpp"
#include "game/vehicles/tank/tank_drive_control.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/scenario_game.hpp"

namespace {

using namespace engine;
using namespace content;

// Throws when the object is absent, so a renamed object ends the test with its name in the message
// and callers can use the reference unchecked.
Transform& named(std::string_view name) {
    Object* object = Object::findByName(name);
    if (!object)
        throw std::runtime_error(fmt::format("no {}", name));
    return object->transform();
}

// Splits at the first slash: the part before it is looked up by name in the scene, the rest is
// sought beneath that object. The first part need not be a root, as "Slewing unit/Trolley" shows.
// The path needs a slash: without one, npos + 1 wraps to 0 and the function seeks a child that
// bears the object's own name.
Transform& child(std::string_view path) {
    const auto slash = path.find('/');
    Transform* found = named(path.substr(0, slash)).find(path.substr(slash + 1));
    if (!found)
        throw std::runtime_error(fmt::format("no {}", path));
    return *found;
}

/// On the street that runs along the north wall, below the crane's jib.
void parkUnderTheCrane() {
    // Four metres north of the middle of the last street, facing along positive x.
    const Vec3 street(40, 0, city::streetAt(city::streetCount - 1) + 4);
    support::playerCar().placeAtRest({street, fromEuler(0, 90, 0)});
}

// Heading in degrees from -180 to 180, taken from where the local x axis points. A quarter turn
// carries that axis to (0, 0, -1), and atan2(1, 0) gives 90. Subtracting two results gives the
// turn between them as long as it does not cross the 180 degree seam.
float yawOf(const Transform& transform) {
    const Vec3 ahead = transform.rotation() * Axis::right;
    return std::atan2(-ahead.z, ahead.x) * radToDeg;
}

TEST(TowerCrane, ItSlewsRunsItsTrolleyOutAndTheHookTrailsOnItsCable) {
    support::Game game({.scene = city::sceneName});
    support::startGraphicsForShots();
    game.run(1s);
    const Transform& top = child("Tower crane/Slewing unit");
    const Transform& trolley = child("Slewing unit/Trolley");
    const Transform& hook = named("Crane hook");
    const Transform& hookBlock = child("Crane hook/Hook block");
    // Angle and reach are copied as numbers here, because the transforms they come from keep
    // moving with the crane.
    const float yaw = yawOf(top);
    const float out = trolley.localPosition().x;

    game.run(4s);
    // 2.5 degrees a second, and a round trip of 50 s from 9 m out to 38 m and back.
    EXPECT_NEAR(std::abs(yawOf(top) - yaw), 10, 0.5f);
    // The way out is 29 m in 25 s, 1.16 m/s on average, so four seconds would bring about 4.6 m at
    // that pace. The bound of 0.5 leaves room for a slower start near the inner end.
    EXPECT_GT(trolley.localPosition().x, out + 0.5f);
    EXPECT_LT(trolley.localPosition().x, 38);

    // The hook hangs from where the trolley was a moment ago, and the cable runs to it.
    const Vec3 lag = trolley.position() - hook.position();
    // Only the horizontal part counts: a hook fixed rigidly below the trolley would give 0 here.
    // The next bound takes in the height as well and shows that the hook has not been left behind.
    EXPECT_GT(length(Vec2(lag.x, lag.z)), 0.05f);
    EXPECT_LT(length(lag), 8);
    const Transform& cable = child("Trolley/Cable");
    // The cable's forward axis has to point at the hook block itself, so a cable that hung
    // straight down while the hook trailed would fail once the angle passed the tolerance.
    EXPECT_GT(dot(cable.forward(), normalize(hookBlock.position() - cable.position())), 0.9999f);
    parkUnderTheCrane();
    game.run(2s);
    support::shootIfAsked("city_tower_crane", support::playerCar().transform().position() + Vec3(-25, 5, -14),
                          top.position() - Vec3(0, 22, 0));
}

TEST(TowerCrane, ItIsDrawnPlainerFromAfarAndItsLampsAndFloodlightAnswerTheCar) {
    support::Game game({.scene = city::sceneName});
    game.run(1.5s);
    // Two versions of the mast trade places: the one in use sits at local zero, and the other is
    // sunk more than 9999 below. Both are checked near and far, so that they are not seen together
    // or missing together.
    const Transform& lattice = child("Mast/Lattice");
    const Transform& plain = child("Mast/Plain");
    const auto& jib = child("Slewing unit/Jib").object().require<LodGroup>();
    const auto& lamp = child("Slewing unit/Warning lamp").object().require<LensFlare>();
    const Transform& floodlight = child("Floodlight mount/Floodlight");

    // The first start is about 450 m away.
    EXPECT_LT(lattice.localPosition().y, -9999);
    EXPECT_EQ(plain.localPosition(), Vec3(0));
    // Level 2 is forced for the far car and level 0 for the near one, so the lower number is the
    // finer model.
    EXPECT_EQ(jib.forcedLevel, 2);
    EXPECT_FLOAT_EQ(lamp.brightness, 1.6f);
    // Copied now, because the floodlight will have tilted by the time the two angles are compared.
    const float farDip = floodlight.localEuler().x;

    // Brings the car from the distant start to the street below the jib, after which the crane
    // gets 1.5 s to switch its models and aim its light.
    parkUnderTheCrane();
    game.run(1.5s);
    EXPECT_EQ(lattice.localPosition(), Vec3(0));
    EXPECT_LT(plain.localPosition().y, -9999);
    EXPECT_EQ(jib.forcedLevel, 0);
    EXPECT_GT(lamp.brightness, 2);
    // It only tilts, about the jib's length, and further down for a car that is near.
    EXPECT_NEAR(deltaAngle(0, floodlight.localEuler().y), 0, 0.01f);
    EXPECT_NEAR(deltaAngle(0, floodlight.localEuler().z), 0, 0.01f);
    EXPECT_NE(floodlight.localEuler().x, farDip);
}

TEST(DesertDrifters, BalloonsDriftDownwindShowingTheirBadgeAndTumbleweedsRollNorth) {
    support::Game game({.scene = utah::sceneName});
    support::startGraphicsForShots();
    game.run(0.5s);
    const std::vector<Transform*>& balloons = Object::findByName("Balloons")->transform().children();
    ASSERT_EQ(balloons.size(), 3u);
    const Transform& balloon = *balloons[0];
    const Vec3 from = balloon.position();
    // Each weed is paired with a copy of its starting position, since the reference alone would
    // only give where it is now.
    std::vector<std::pair<Ref<Transform>, Vec3>> weeds;
    for (Transform* object : Object::findByName("Props")->transform().children())
        if (object->object().name == "Tumbleweed")
            weeds.emplace_back(*object, object->position());
    ASSERT_EQ(weeds.size(), 6u);

    // Five seconds at the balloons' 1.2 m/s make the 6 m expected below.
    game.run(5s);
    // 1.2 m/s along a heading of 20 degrees.
    EXPECT_NEAR(distance(balloon.position(), from), 6, 0.2f);
    EXPECT_NEAR(balloon.position().y, from.y, 1e-3f);
    // The badge is compared with the direction to the clouds camera, so it has to keep turning as
    // the balloon drifts past the viewer.
    const Vec3 badge = balloon.find("Badge")->forward();
    const Vec3 eye = game::gameplayManager::instance->cloudsCamera->position();
    EXPECT_GT(dot(badge, normalize(eye - balloon.find("Badge")->position())), 0.9999f);
    for (const auto& [weed, start] : weeds) {
        EXPECT_GT(weed->position().z - start.z, 3) << "rolled north";
        // Sideways movement smaller than the northward one keeps the path within 45 degrees of
        // north.
        EXPECT_LT(std::abs(weed->position().x - start.x), weed->position().z - start.z) << "and not far aside";
    }
    support::shootIfAsked("desert_balloons");
    support::shootIfAsked("desert_tumbleweeds", weeds[1].first->position() + Vec3(-5, 1.5f, 6),
                          weeds[1].first->position());
}

TEST(CloudsCamera, KeepsThePoseOfTheCameraThatDrawsTheScene) {
    support::Game game({.scene = gridmap::sceneName});
    game.run(1s);
    // Moving the car makes the main camera move too. A clouds camera that had taken its pose only
    // once, at the start, would be left behind and fail.
    support::playerCar().placeAtRest({{0, 0, 40}, Quat()});
    game.run(1s);
    const Transform& clouds = *game::gameplayManager::instance->cloudsCamera;
    // The drawn pose is the one to match, since the clouds have to line up with the picture on the
    // screen.
    const Pose main = Camera::main()->transform().drawnPose();
    EXPECT_LT(distance(clouds.position(), main.position), 1e-3f);
    EXPECT_GT(dot(clouds.forward(), main.rotation * Axis::forward), 0.9999f);
}

TEST(ReplayMarker, TheFreeCameraFindsTheCarByATagOverItThatFacesTheCamera) {
    support::Game game({.scene = gridmap::sceneName});
    support::startGraphicsForShots();
    game.run(1s);
    // The tag is hidden at this point, so inactive objects are included in the search. The same
    // reference then serves before, during and after the replay.
    const Object& marker = *Object::findByName("Replay marker", Inactive::Include);
    EXPECT_FALSE(marker.isActiveInHierarchy());
    // The order matters: the replay panel is opened, a second is recorded, and only stopping the
    // recording leads to the free camera and its tag.
    support::click("Replay");
    support::click("Record");
    game.run(1s);
    support::click("Stop recording");
    game.run(0.5s);
    ASSERT_TRUE(marker.isActiveInHierarchy());
    // From here on Camera::main() has to be the recorder's own camera, because the facing of the
    // tag is measured against it below.
    ASSERT_EQ(Camera::main(), game::mirkRecorder::instance->rigCamComp.get());

    const Transform& holder = *marker.transform().find("Facing");
    const Vec3 car = support::playerCar().transform().position();
    // The tag floats 2.6 m above the car's position, to within 5 cm.
    EXPECT_NEAR(distance(holder.position(), car + Vec3(0, 2.6f, 0)), 0, 0.05f);
    const Vec3 toCamera = normalize(Camera::main()->transform().position() - holder.position());
    EXPECT_GT(dot(holder.forward(), toCamera), 0.999f);
    // All three axes are compared with one value, so a sign stretched along a single axis fails as
    // well.
    const Vec3 signScale = holder.find("Sign")->scale();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(signScale[axis], 0.08f, 1e-4f) << axis;
    support::shootIfAsked("replay_marker");

    support::click("Close replay");
    game.run(0.2s);
    EXPECT_FALSE(marker.isActiveInHierarchy());
}

TEST(HillCircuit, ItsDrivingLineSlowsForTheBendsAndBrakesBeforeThem) {
    support::Game game({.scene = gridmap::sceneName});
    // A few frames are enough, as nothing is driven: the test reads the waypoints and brake zones
    // as they are laid out.
    game.runFrames();
    const auto waypoints = Object::findAll<game::QVL_Waypoint>();
    const auto zones = Object::findAll<game::QVL_AIBrakeZone>();
    ASSERT_GT(waypoints.size(), 60u); // Every 20 m round a circuit of 1.5 km.
    ASSERT_GE(zones.size(), 4u);
    // Target speed of the waypoint closest to a place. It dereferences the result of min_element,
    // which needs at least one waypoint. The assertion on the count above guarantees that.
    const auto speedNear = [&](Vec3 place) {
        const auto nearest = std::ranges::min_element(waypoints, {}, [&](const game::QVL_Waypoint* point) {
            return distance(point->transform().position(), place);
        });
        return (*nearest)->targetSpeed;
    };
    int slowed = 0;
    for (const game::QVL_Waypoint* point : waypoints) {
        EXPECT_LE(point->targetSpeed, 100);
        EXPECT_GT(point->targetSpeed, 30);
        // Adds 1 for each point below the top speed of 100, so the total shows that the line slows
        // in more than a few places.
        slowed += point->targetSpeed < 100;
    }
    EXPECT_GT(slowed, 10);
    for (const game::QVL_AIBrakeZone* zone : zones) {
        const Transform& at = zone->transform();
        EXPECT_GT(speedNear(at.position()), zone->targetSpeed) << "braked from a faster speed";
        // A zone passes if some waypoint lies in front of it, less than 250 m away in a straight
        // line, with exactly the same target speed. The equality is meant: a zone brakes down to
        // the speed of the bend that it serves, so the two values have to be changed together.
        const bool bendAhead = std::ranges::any_of(waypoints, [&](const game::QVL_Waypoint* point) {
            const Vec3 away = point->transform().position() - at.position();
            return dot(away, at.forward()) > 0 && length(away) < 250 && point->targetSpeed == zone->targetSpeed;
        });
        EXPECT_TRUE(bendAhead) << zone->targetSpeed;
    }
    EXPECT_TRUE(Object::findAny<game::QVL_SceneManager>()->object().get<game::QVL_Version>());
}

TEST(CrateShuttle, ItsCratesRideWithItUntilTheCarComesAtOneWhichIsThenLeftBehind) {
    support::ScenarioGame game(
        {.scenario = "ArenaScenario", .tile = "Arena rampage", .scene = content::arena_scenario::sceneName}, 0);
    // A fatal failure inside the helper returns only from the helper. This wrapper ends the test
    // as well, where it would otherwise go on without the arena loaded.
    ASSERT_NO_FATAL_FAILURE(game.enterFromMenu());
    if (support::isTextVisible("Skip"))
        support::click("Skip");
    support::startGraphicsForShots();
    const Transform& shuttle = named("Crate shuttle");
    // The crates are collected before the car comes near, because a crate that is left behind is
    // no longer among the shuttle's children.
    std::vector<Ref<Transform>> crates;
    for (Transform* child : shuttle.children())
        if (child->object().name == "Crate")
            crates.emplace_back(*child);
    ASSERT_EQ(crates.size(), 4u);
    // World offsets from the shuttle, computed afresh on each call. Crates that ride along keep
    // them to within 5 cm while the shuttle itself covers more than 2 m.
    const auto offsets = [&] {
        std::vector<Vec3> gaps;
        for (const Ref<Transform>& crate : crates)
            gaps.push_back(crate->position() - shuttle.position());
        return gaps;
    };
    const std::vector<Vec3> riding = offsets();
    const Vec3 from = shuttle.position();
    game.run(1.5s);
    ASSERT_GT(distance(shuttle.position(), from), 2);
    for (std::size_t i = 0; i < crates.size(); ++i)
        EXPECT_LT(distance(offsets()[i], riding[i]), 0.05f) << i;

    // Nose up to the deck's edge by the crate at its east end, within a metre of it but not touching.
    const Transform& first = *crates[2];
    // A copy of the crate's position, from which the car is set 3.3 m along positive z and turned
    // by 180 degrees to face it.
    const Vec3 crate = first.position();
    support::playerCar().placeAtRest({{crate.x, 0, crate.z + 3.3f}, fromEuler(0, 180, 0)});
    game.run(0.2s);
    // Only the crate at index 2 may have lost its parent. The others still belong to the shuttle,
    // so letting go works crate by crate.
    for (std::size_t i = 0; i < crates.size(); ++i)
        EXPECT_EQ(crates[i]->parent(), i == 2 ? nullptr : &shuttle) << i;
    const Vec3 left = first.position();
    game.run(2s);
    // Height is left out, so a crate that drops after coming loose still passes if it stays within
    // 1.5 m in plan.
    EXPECT_LT(distance(Vec2(first.position().x, first.position().z), Vec2(left.x, left.z)), 1.5f);
    EXPECT_GT(distance(shuttle.position(), left), 2.5f) << "the shuttle went on without it";
    support::shootIfAsked("arena_crate_shuttle", left + Vec3(-6, 3, -8), shuttle.position());
}

TEST(ShowroomDialogs, AnUnfinishedAdsNoticeGoesAwayOnItsButton) {
    constexpr int adCar = 21;
    // The saved progress is filled in before play, so that car 21 is on offer for three adverts.
    // The lambda can use adCar without a capture because it is a compile-time constant.
    support::Game game({.scene = utah::sceneName, .save = [](game::PlayerProgress& record) {
                            record.CarRewardUnlockDataHolder.unlockEntries = {{.carId = adCar, .requiredAdCount = 3}};
                        }});
    game.run(1.5s);
    // Has to be set before the advert is watched: it makes the local service end without a reward,
    // which is what brings up the notice.
    LocalAds::current().grantsReward = false;
    support::click("Showroom");
    game.runFrames(2);
    const std::string name = game.context().CarsData->GetCarData(adCar).GetCarFullName();
    // The card is found by the car's full name on screen, and the click event is then raised on
    // the button that encloses this text.
    support::findOnScreen(name).object().getInParents<Button>()->clicked.raise();
    game.runFrames(2);
    support::click("Watch an ad");
    ASSERT_TRUE(game.runUntil([] { return support::isTextVisible("The ad did not finish"); }, 10s));
    support::click("OK");
    game.runFrames(2);
    EXPECT_FALSE(support::isTextVisible("The ad did not finish"));
    // The notice has to close alone. If OK had closed the showroom too, this offer would be gone.
    EXPECT_TRUE(support::isTextVisible("Watch an ad")) << "still in the showroom";
}

/// The powered wheels' shares of the engine's torque, front left, front right, rear left, rear right.
std::array<float, 4> powerShares(const game::QVL_CarControllerV3& car) {
    // The order fixes the indices used by the traction test: 0 and 1 are the front wheels, 2 and 3
    // the rear ones. A value of 1 is the wheel's ordinary share.
    return {car.FrontLeftWheelCollider->powerMultiplier, car.FrontRightWheelCollider->powerMultiplier,
            car.RearLeftWheelCollider->powerMultiplier, car.RearRightWheelCollider->powerMultiplier};
}

TEST(TractionAid, AnOffRoadersLockedRearWheelsHandTheirPowerToTheFrontOnes) {
    support::Game game({.scene = gridmap::sceneName, .car = 57});
    game.run(1s);
    game::QVL_CarControllerV3& car = support::playerCar();
    // The aid is a component on the car. Asserting it first keeps a car without it from looking
    // like one whose shares merely stay at 1.
    ASSERT_TRUE(car.object().get<game::QVL_TorqueRedistributionHelper>());
    car.placeAtRest(gridmap::straightStart.moved({0, 0, 60}).pose());
    InputFeed::key(Key::W, true);
    game.run(4s);
    // Compared exactly, with no tolerance: while the wheels grip, the multipliers have to be plain
    // 1.
    EXPECT_EQ(powerShares(car), (std::array<float, 4>{1, 1, 1, 1})) << "all grip at a steady pull";

    // The handbrake locks the rear wheels, which slide: a tenth of their power is left them, and the other nine
    // tenths of both go half to each front wheel, 1 + 1.8 / 2.
    InputFeed::key(Key::Space, true);
    // True once all four shares have reached the shifted values. They add up to 1.9 + 1.9 + 0.1 +
    // 0.1 = 4, the same as four wheels at 1, so power is moved and none is added. It is polled for
    // up to a second, because the rear wheels first have to lock and slide.
    const auto shared = [&] {
        const std::array<float, 4> shares = powerShares(car);
        return std::abs(shares[0] - 1.9f) < 1e-4f && std::abs(shares[1] - 1.9f) < 1e-4f &&
               std::abs(shares[2] - 0.1f) < 1e-4f && std::abs(shares[3] - 0.1f) < 1e-4f;
    };
    EXPECT_TRUE(game.runUntil(shared, 1s));
    InputFeed::key(Key::Space, false);
    InputFeed::key(Key::W, false);
}

TEST(TractionAid, OnlyAFourWheelDriveOnOffRoadTyresHasIt) {
    // Each car gets a game of its own, which ends with the loop pass. Of the three, only 26 may
    // carry the component.
    for (const int id : {0, 24, 26}) {
        support::Game game({.scene = gridmap::sceneName, .car = id});
        game.runFrames();
        EXPECT_EQ(bool(support::playerCar().object().get<game::QVL_TorqueRedistributionHelper>()), id == 26) << id;
    }
}

TEST(XrayAxleBeam, SpansTheRearDiscsAndTiltsWithAWheelOnTheKerb) {
    support::Game game({.scene = city::sceneName});
    game.run(1s);
    game::QVL_CarControllerV3& car = support::playerCar();
    Transform* axleBeam = &named("Axle beam");
    std::vector<Transform*> discs;
    // The discs are the beam's siblings, picked by name under the same parent, and the midpoint
    // below needs exactly two of them.
    for (Transform* child : axleBeam->parent()->children())
        if (child->object().name == "Disc")
            discs.push_back(child);
    ASSERT_EQ(discs.size(), 2u);
    // Worked out again on each call, since the discs move with the wheels. The beam has to follow
    // their midpoint to within a millimetre both on level ground and on the kerb.
    const auto middle = [&] { return (discs[0]->position() + discs[1]->position()) / 2.f; };
    EXPECT_LT(distance(axleBeam->position(), middle()), 1e-3f);
    EXPECT_NEAR(deltaAngle(0, axleBeam->localEuler().z), 0, 0.5f);

    // At the corner of a block, with only its rear right wheel up on the pavement.
    const float kerb = city::streetAt(3) + city::streetWidth / 2;
    // The car points along positive z, a little short of the kerb in x, so both right wheels reach
    // past it. Only the rear one also lies beyond -kerb in z, which puts it on the block while the
    // front one stays over the crossing street.
    car.placeAtRest({{kerb - 0.1f, 0.1f, -kerb + 0.2f}, Quat()});
    game.run(1.5s);
    EXPECT_LT(distance(axleBeam->position(), middle()), 1e-3f);
    // deltaAngle gives a signed result, so a local angle of 358 reads as -2. The sign therefore
    // tells which end is up, and a tilt to the wrong side fails the check below.
    const float tilt = deltaAngle(0, axleBeam->localEuler().z);
    EXPECT_GT(tilt, 1) << "the right end higher";
}

} // namespace
