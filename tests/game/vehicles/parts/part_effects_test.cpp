#include "content/cars/driving_assets.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "game/vehicles/parts/part_effects.hpp"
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
    track.accelerateTo(40);
    track.runFrames(2);
    EXPECT_EQ(raising(), 4);
    track.ground->material = content::groundMaterial(Ground::Asphalt);
    track.runFrames(2);
    EXPECT_EQ(raising(), 0);
}

} // namespace
} // namespace game
