/*
 * Checks what a wheel does beyond rolling: steering geometry, skid marks, spray and dirt,
 * bursting, calipers and bump detection. Most tests drive a car on a test track and then read the
 * wheel, its particle systems or the shared bodyMesh instance. Effects are kept in lists indexed
 * by the ground type, so the tests turn a content::Ground into an index to find them. The bump
 * detector needs no car and is fed heights directly.
 */
#include "content/cars/driving_assets.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/effects/skid_strips.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/environment/contact_effects.hpp"
#include "game/vehicles/car/extras/stop_rotation.hpp"
#include "support/picture.hpp"
#include "support/test_track.hpp"

namespace {

using namespace engine;
using namespace game;
using support::TestTrack;

// Relies on the strips being found in the order of the Ground values. Strips with no marks have
// bounds of zero size.
bool hasSkidMarks(content::Ground ground) {
    return Object::findAll<SkidStrips>().at(static_cast<int>(ground))->bounds().size() != Vec3(0);
}

TEST(WheelCollider, TheInnerWheelTurnsFurtherAndToeTurnsBothInwards) {
    TestTrack track;
    QVL_WheelCollider &left = *track.car->FrontLeftWheelCollider, &right = *track.car->FrontRightWheelCollider;
    struct Case {
        float input, toe, leftAngle, rightAngle;
    };
    // An input of 1 steers right, which makes the right wheel the inner one, and -1 mirrors the
    // angles. A toe of 2 without steering gives +2 on the left and -2 on the right, so both point
    // at the car's centre line.
    for (const Case steer : {Case{1, 0, 18.42f, 23.06f}, {-1, 0, -23.06f, -18.42f}, {0, 2, 2, -2}}) {
        for (QVL_WheelCollider* wheel : {&left, &right}) {
            wheel->toe = steer.toe;
            wheel->ApplySteering(steer.input, 20);
        }
        EXPECT_NEAR(left.wheel().steerAngle, steer.leftAngle, 0.01f);
        EXPECT_NEAR(right.wheel().steerAngle, steer.rightAngle, 0.01f);
    }
}

TEST(WheelCollider, ASkidLeavesTheMarksAndSprayOfItsGroundAndDirtSoilsTheCar) {
    using enum content::Ground;
    TestTrack track;
    const QVL_WheelCollider& wheel = *track.car->RearLeftWheelCollider;
    const auto sprays = [&](content::Ground ground) {
        return wheel.allWheelParticles.at(static_cast<int>(ground))->emission.enabled;
    };
    const ParticleSystem& smoke = *wheel.allWheelParticles.at(static_cast<int>(Asphalt));
    // The largest puff that the slip allows, in metres.
    const auto largestPuff = [&] { return smoke.start.size.high * smoke.transform().scale().x; };
    track.accelerateTo(90);
    EXPECT_FALSE(sprays(Asphalt));
    EXPECT_FALSE(hasSkidMarks(Asphalt));
    EXPECT_EQ(largestPuff(), 0) << "a rolling tyre makes no smoke";

    // The handbrake at 90 km/h locks the wheels into a skid. The key stays down for the rest of
    // the test, so the change of ground below happens in mid-skid.
    track.hold({Key::Space});
    track.run(700ms);
    EXPECT_TRUE(sprays(Asphalt) && hasSkidMarks(Asphalt));
    EXPECT_THAT(largestPuff(), testing::AllOf(testing::Gt(1.2f), testing::Le(3.f))) << "as large as the slip";
    // The limit above is what new puffs may reach. This looks at the puffs that are really in the
    // air.
    float largest = 0;
    for (const ParticleSystem::Particle& puff : smoke.particles())
        largest = std::max(largest, puff.size);
    EXPECT_THAT(largest, testing::AllOf(testing::Gt(0.5f), testing::Le(3.f)));
    const Vec3 at = track.car->transform().position();
    support::shootIfAsked("skid_smoke", at + Vec3(6, 2.5f, -9), at);
    EXPECT_TRUE(bodyMesh::instance->burnoutCircles[2]->emission.enabled);
    EXPECT_TRUE(bodyMesh::instance->discGlow[2]);
    EXPECT_FALSE(bodyMesh::instance->discGlow[0]);
    EXPECT_EQ(bodyMesh::instance->carDirt, 0);

    track.ground->material = content::groundMaterial(Dirt);
    // Half a second on dirt: 4 wheels x 0.015 x 0.5 s = 0.03.
    track.run(500ms);
    EXPECT_TRUE(sprays(Dirt) && hasSkidMarks(Dirt));
    EXPECT_FALSE(sprays(Asphalt) || bodyMesh::instance->burnoutCircles[2]->emission.enabled);
    // Each of four wheels adds 0.015 a second.
    EXPECT_NEAR(bodyMesh::instance->carDirt, 0.03f, 0.003f);
}

TEST(WheelCollider, ATyreBurstsOnceAndCanBurstAgainAfterItIsInflated) {
    TestTrack track;
    QVL_WheelCollider& wheel = *track.car->FrontLeftWheelCollider;
    for (int round = 0; round < 2; ++round) {
        wheel.Deflate();
        // The second call must change nothing. One burst takes the radius from 0.35 to 0.28, a
        // factor of 0.8, and a second would leave 0.224.
        wheel.Deflate();
        EXPECT_FLOAT_EQ(wheel.wheel().radius, 0.28f);
        wheel.Inflate();
        EXPECT_FLOAT_EQ(wheel.wheel().radius, 0.35f);
    }
}

TEST(WheelCollider, TheCaliperSteersWithItsWheelButDoesNotRoll) {
    TestTrack track;
    const QVL_WheelCollider& wheel = *track.car->FrontRightWheelCollider;
    const auto calipers = track.car->object().getAllInChildren<stopRotation>();
    const Transform& caliper = (*std::ranges::find(calipers, wheel.wheelModel, &stopRotation::wheel))->transform();
    track.hold({Key::W, Key::D});
    track.run(1s);
    for (int look = 0; look < 5; ++look) {
        // Four frames between looks let the wheel roll on, so a caliper that rolled with it would
        // be caught at one angle or another.
        track.runFrames(4);
        EXPECT_NEAR(angleBetween(caliper.rotation(), wheel.wheel().hubPose().rotation), 0, 0.5f);
        EXPECT_NEAR(distance(caliper.position(), wheel.wheel().worldPosition()), 0, 0.01f);
    }
}

TEST(BumpDetector, ReportsOnlyTheEndOfAQuickRise) {
    // Ten steps of 0.02 s up and as many down: 0.6 m/s divides the two.
    for (const auto& [risePerStep, reports] : {std::pair{0.02f, 1}, {0.008f, 0}}) {
        BumpDetector bumps;
        int found = 0;
        // The height peaks at step 10 and is back at 0 by step 20. A rise of 0.02 m per step is 1
        // m/s and gets reported once, while 0.008 m is 0.4 m/s and stays under the limit.
        for (int step = 1; step <= 20; ++step)
            found += bumps.follow(risePerStep * (10 - std::abs(step - 10)), 0.02f).has_value();
        EXPECT_EQ(found, reports);
    }
}

} // namespace
