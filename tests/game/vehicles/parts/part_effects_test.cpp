/*
 * Drives a car over dirt at a speed too low for dust and then at a sufficient one, and swaps the
 * ground to asphalt, counting after each change the particle clouds whose emission is switched on.
 */
#include "content/cars/driving_assets.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "game/vehicles/parts/part_effects.hpp"
#include "support/picture.hpp"
#include "support/test_track.hpp"

namespace game {
namespace {

using namespace engine;
using content::Ground;

TEST(PartEffects, DustRisesFromEachGroundedWheelOnlyFastOnDirt) {
    support::TestTrack track;
    const improvedParticles& dust = *track.car->object().getInChildren<improvedParticles>();
    const auto raising = [&] {
        return std::ranges::count_if(dust.particlesSyst, [](const auto& cloud) { return cloud->emission.enabled; });
    };
    track.ground->material = content::groundMaterial(Ground::Dirt);
    track.accelerateTo(30);
    EXPECT_EQ(raising(), 0) << "8.3 m/s is too slow";
    // 40 km/h is 11.1 m/s, so the speed at which dust starts lies between 8.3 and 11.1 m/s.
    track.accelerateTo(40);
    track.runFrames(2);
    EXPECT_EQ(raising(), 4);
    track.run(0.5s);
    const Transform& car = track.car->transform();
    support::shootIfAsked("wheel_dust", car.position() - car.forward() * 9.f + car.right() * 4.f + Vec3(0, 2, 0),
                          car.position());
    track.ground->material = content::groundMaterial(Ground::Asphalt);
    track.runFrames(2);
    EXPECT_EQ(raising(), 0);
}

} // namespace
} // namespace game
