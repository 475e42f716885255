/*
 * Checks how a part keeps its place on a car, by following a target or the vertices of a mesh, and
 * how it comes off and is put back. The place it holds when the follower starts is the reference
 * for later shifts, so the tests lay out the scene first and disturb it afterwards. Breaking
 * disables the follower and the components listed with it; a reset brings the follower back. The
 * last tests use a whole police car, where the follower carries a siren bar with its lamps and
 * sound.
 */
#include "engine/audio/emitters.hpp"
#include "engine/audio/sound_instance.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/sound/audio_controller.hpp"
#include "game/sound/siren_flares.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/parts/target_follower.hpp"
#include "support/crash_yard.hpp"
#include "support/interface.hpp"
#include "support/physics_rig.hpp"
#include "support/world.hpp"

#include <numeric>

namespace game {
namespace {

using namespace engine;

/// Something for a follower to switch off.
class Lamp : public Component {};

/// A part on a car, 1 m ahead of its root, with a follower that starts before the first frame.
class Follower : public testing::Test {
protected:
    support::World world;
    Object& car = Object::create("Car");
    Object& part = car.addChild("Part");
    TargetFollower* follower = nullptr;

    // Places the part before running setUp, so that the follower starts from (0, 0, 1). Whatever
    // it should find at the start, such as a hinge or a mesh, must be there before this is called
    // or be set in setUp. Cloth mode is off unless setUp turns it on.
    void start(const std::function<void(TargetFollower&)>& setUp) {
        assemble([&] {
            part.transform().setLocalPosition({0, 0, 1});
            follower = &part.add<TargetFollower>();
            follower->useClothMode = false;
            setUp(*follower);
        });
        world.runFrames(1);
    }
};

TEST_F(Follower, StaysOnWhileTheCarMovesAndComesOffWhenPushedAwayFromIt) {
    Component& light = part.add<Lamp>();
    // The null entry stands for an empty slot in the list, which must be skipped without keeping
    // the lamp from being switched off.
    start([&](TargetFollower& f) { f.scriptsToDisableOnBreak = {{.scriptsToDisable = {light, nullptr}}}; });
    // The part is a child of the car and moves along, so its distance from its place on the car
    // stays 0 however far the car goes.
    car.transform().translate({0, 0, 100});
    world.runFrames(2);
    EXPECT_TRUE(follower->isEnabled());

    // 1.1 m from its starting place at 1, which is beyond the default limit. The 40 degree turn is
    // there to be undone when the part breaks off.
    part.transform().setLocalPosition({0, 0, 2.1f});
    part.transform().setLocalEuler({0, 40, 0});
    world.runFrames(1);
    EXPECT_TRUE(follower->isBroken());
    EXPECT_FALSE(follower->isEnabled());
    EXPECT_FALSE(light.isEnabled());
    EXPECT_EQ(part.transform().localRotation(), Quat(1, 0, 0, 0)) << "Straightened against the car";

    // Raised directly, without a button in the scene, so the follower must be listening even while
    // it is disabled.
    resetButton::OnResetCar.raise();
    EXPECT_TRUE(follower->isEnabled());
    EXPECT_FALSE(follower->isBroken());
    EXPECT_FALSE(light.isEnabled()) << "What it switched off stays off";
}

TEST_F(Follower, ComesOffOnTheFrameItsHingeIsGone) {
    car.add<Rigidbody>().setKinematic(true);
    auto& hinge = part.add<HingeJoint>();
    hinge.setConnectedBody(&car.require<Rigidbody>());
    start([](TargetFollower&) {});
    // Removed at once, so it is already gone in the next frame. The part itself has not moved,
    // which leaves the missing hinge as the reason to break.
    hinge.destroyNow();
    world.runFrames(1);
    EXPECT_TRUE(follower->isBroken());
}

TEST_F(Follower, FollowsTheAverageShiftOfTheThreeNearestVerticesOfADentedMesh) {
    const auto mesh = std::make_shared<Mesh>();
    // The part is at (0, 0, 1): the nearest three are the first three.
    mesh->setVertices({{0, 0, 1.1f}, {0.2f, 0, 1}, {0, 0.3f, 1}, {0, 0, 3}, {0, 0, -1}});
    auto& filter = car.add<MeshFilter>(mesh);
    start([&](TargetFollower& f) {
        f.useClothMode = true;
        f.meshFilter = filter;
    });
    // The followed vertices shift by 0.3, 0.6 and 0, an average of 0.3, which is how far the part
    // rises. The 9 m shift of the fourth would show at once if it were counted.
    mesh->editVertices()[0] += Vec3(0, 0.3f, 0);
    mesh->editVertices()[1] += Vec3(0, 0.6f, 0);
    mesh->editVertices()[3] += Vec3(0, 9, 0);
    world.runFrames(1);
    EXPECT_NEAR(distance(part.transform().position(), Vec3(0, 0.3f, 1)), 0, 1e-5f);

    // Two of the followed indices now lie past the end of the mesh and must be left out rather
    // than read.
    mesh->setVertices({{0, 0, 1.1f}});
    world.runFrames(1);
    EXPECT_NEAR(distance(part.transform().position(), Vec3(0, 0, 1)), 0, 1e-5f)
        << "Only the first is left, and it is back where it was";
}

TEST_F(Follower, FollowsATargetWithAnOffsetAndFacesAnotherWithTheChosenSide) {
    Transform& mount = Object::create("Mount").transform();
    // Turned by 90 degrees, the mount faces along x, so an offset of 1 m ahead takes the part from
    // 3 to 4.
    mount.setPose({{3, 0, 0}, fromEuler(0, 90, 0)});
    Transform& eye = Object::create("Eye").transform();
    eye.setPosition({3, 0, 0.5f});
    part.transform().setParent(nullptr);
    start([&](TargetFollower& f) {
        f.target = mount;
        f.followRotation = true;
        f.offset = {0, 0, 1};
        f.useDistanceBreak = false;
        // Also limits looking: the eye is first about 1.1 m from the part, and later 6 m away,
        // beyond the 3.
        f.maxDistance = 3;
        f.useLookAt = true;
        f.lookAtTarget = eye;
        f.lookAtDirection.direction = Direction::EnumDirection::Back;
    });
    EXPECT_NEAR(distance(part.transform().position(), Vec3(4, 0, 0)), 0, 1e-4f) << "1 m ahead of the mount";
    const Vec3 towardsEye = normalize(eye.position() - part.transform().position());
    EXPECT_NEAR(dot(part.transform().forward(), towardsEye), -1, 1e-4f) << "Its back faces the eye";

    eye.setPosition({10, 0, 0});
    world.runFrames(1);
    // The rotation expected is none at all, not the mount's quarter turn, although followRotation
    // is on.
    EXPECT_EQ(part.transform().rotation(), Quat(1, 0, 0, 0)) << "Too far to look at";
}

} // namespace
} // namespace game

namespace {

using namespace engine;
using namespace game;

TEST(SirenBar, RidesDownWithTheRoofThatABlockCrushesAndStaysLit) {
    constexpr int policeCar = 42;
    support::CrashYard yard({.car = policeCar});
    Object& car = yard.body().object();
    const Transform& bar = car.getInChildren<TargetFollower>()->transform();
    const TargetFollower& mount = bar.object().require<TargetFollower>();
    // Heights are taken in the car's own space, so that the car sinking or tilting under the blow
    // does not pass for a dent.
    const float restHeight = car.transform().pointToLocal(bar.position()).y;
    const MeshFilter& roof = *mount.meshFilter;
    const auto roofPoint = [&](int vertex) {
        return car.transform().pointToLocal(roof.transform().pointToWorld(roof.mesh()->vertices()[vertex]));
    };
    // The three nearest to it, which it follows.
    std::vector<int> nearest(roof.mesh()->vertices().size());
    std::iota(nearest.begin(), nearest.end(), 0);
    const Vec3 barAt = car.transform().pointToLocal(bar.position());
    // Chosen before the blow and kept, since a dent could change which vertices are nearest.
    // Sorting the first three places is enough.
    std::ranges::partial_sort(nearest, nearest.begin() + 3, {}, [&](int v) { return distance(roofPoint(v), barAt); });
    const auto roofHeight = [&] {
        return (roofPoint(nearest[0]).y + roofPoint(nearest[1]).y + roofPoint(nearest[2]).y) / 3;
    };
    const float roofRest = roofHeight();

    // Three tonnes dropped onto the roof, just behind the bar.
    Object& block = Object::create("Block");
    block.transform().setPosition(bar.position() + Vec3(0, 1.2f, -0.3f));
    block.add<BoxCollider>(Vec3(1.2f, 0.4f, 0.6f));
    auto& weight = block.add<Rigidbody>();
    weight.setMass(3000);
    weight.setVelocity({0, -10, 0});
    yard.run(1.5s);

    const float crushed = restHeight - car.transform().pointToLocal(bar.position()).y;
    const float dent = roofRest - roofHeight();
    EXPECT_GT(dent, 0.01f);
    // The bar moves by the average of its three vertices, so both drops should agree to within 5
    // mm; the check above makes sure that there was a dent to follow.
    EXPECT_NEAR(crushed, dent, 0.005f) << "down with the dented roof";
    EXPECT_FALSE(mount.isBroken());
    // Inactive objects are searched too, so that a bar switched off by mistake fails the check
    // instead of not being found.
    EXPECT_TRUE(car.getInChildren<sirenFlares>(Inactive::Include)->isEnabled());
}

TEST(SirenBar, TornOffItGoesDarkAndQuietAndAResetPutsItBackFlashing) {
    support::CrashYard yard({.car = 42});
    Object& car = yard.body().object();
    Transform& bar = car.getInChildren<TargetFollower>()->transform();
    const TargetFollower& mount = bar.object().require<TargetFollower>();
    const sirenFlares& flares = *car.getInChildren<sirenFlares>(Inactive::Include);
    const auto litLamps = [&] {
        return std::ranges::count_if(flares.sirens, [](const Ref<Object>& lamp) { return lamp->isActive(); }) +
               std::ranges::count_if(flares.internalSirens, [](const Ref<Object>& lamp) { return lamp->isActive(); });
    };
    const auto sirenVolume = [] {
        return fmodAudioController::instance->GetEmitter(FmodEmitterId::Siren)->instance().volume();
    };
    // Lamps are lit now and then while it flashes: at least one in a second.
    const auto flashesAndSounds = [&] {
        bool lit = false;
        for (int frame = 0; frame < 60 && !lit; ++frame) {
            yard.runFrames(1);
            lit = litLamps() > 0;
        }
        return lit && flares.isPlay && sirenVolume() == 1;
    };
    support::click("Siren");
    ASSERT_TRUE(flashesAndSounds());

    bar.setPosition(bar.position() + Vec3(0, 10, 0)); // Torn well away from the roof.
    yard.runFrames(2);
    ASSERT_TRUE(mount.isBroken());
    EXPECT_FALSE(flares.isEnabled());
    EXPECT_FALSE(flares.isPlay);
    EXPECT_EQ(litLamps(), 0);
    EXPECT_EQ(sirenVolume(), 0);

    resetButton::instance->reset(InterstitialSource::respawn_click, false);
    yard.run(0.5s);
    EXPECT_FALSE(mount.isBroken());
    EXPECT_TRUE(flares.isEnabled());
    // The siren is not clicked again: being switched on has to outlast the break, even though
    // isPlay was false while the bar was off.
    EXPECT_TRUE(flashesAndSounds()) << "still switched on";
}

} // namespace
