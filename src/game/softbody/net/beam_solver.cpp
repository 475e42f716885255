/*
 * Pulls a net of nodes towards the rest lengths of its beams in repeated sweeps, moving both ends
 * of a beam by the same amount. Beams are added first, then `configure` gives them tolerances,
 * then `Execute` works on the caller's positions.
 */
#include "game/softbody/net/beam_solver.hpp"

namespace game {
namespace {

using namespace engine;

constexpr float shortestBeam = 1e-5f; // m

} // namespace

void collisionJob::addBeam(int from, int to, float restLength) {
    // An infinite tolerance keeps a beam inert until the next `configure`.
    beams_.push_back({from, to, restLength, infinity});
}

void collisionJob::configure(const Settings& settings) {
    stiffness_ = settings.f1;
    for (Beam& beam : beams_) {
        const bool relative = settings.useRelativeDeformation && beam.restLength > shortestBeam;
        beam.tolerance = settings.TOLERANCE * (relative ? beam.restLength : 1);
    }
}

bool collisionJob::SatisfyClothConstraints(Vec3* positions) const {
    bool corrected = false;
    for (const Beam& beam : beams_) {
        const Vec3 span = positions[beam.from] - positions[beam.to];
        const float current = length(span);
        const float error = beam.restLength - current;
        if (std::abs(error) > beam.tolerance && current > shortestBeam) {
            // With rest length 1, current length 1.2 and stiffness 0.0025, the error is -0.2 and
            // each end moves 0.0005 towards the other.
            const Vec3 correction = span * (error * stiffness_ / current);
            positions[beam.from] += correction;
            positions[beam.to] -= correction;
            corrected = true;
        }
    }
    return corrected;
}

bool collisionJob::Execute(std::span<Vec3> positions, int sweeps) const {
    // After a sweep that changes nothing, so would all the rest.
    int done = 0;
    while (done < sweeps && SatisfyClothConstraints(positions.data()))
        ++done;
    return done > 0;
}

} // namespace game
