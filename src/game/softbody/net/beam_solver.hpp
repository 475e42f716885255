#pragma once

#include "engine/math/vector.hpp"

#include <span>
#include <vector>

namespace game {

/// Relaxes a net of nodes towards the rest lengths of its beams. Each correction sees those before it, so the sweeps
/// of one net cannot be shared between threads, and a whole tick takes less time than waking a worker would.
class collisionJob {
public:
    struct Settings {
        float TOLERANCE = 0.1f; ///< The error up to which a beam is left alone: metres, or a share of its rest length.
        float f1 = 0.0025f;     ///< The share of the error by which each end of a beam moves.
        bool useRelativeDeformation = false;
    };

    /// Beams are corrected in the order they are added. `from` and `to` are node indices.
    void addBeam(int from, int to, float restLength);
    void configure(const Settings& settings);

    /// Runs that many sweeps over all beams, and tells whether any node moved.
    bool Execute(std::span<engine::Vec3> positions, int sweeps) const;

private:
    struct Beam {
        int from;
        int to;
        float restLength;
        float tolerance; ///< Metres.
    };

    bool SatisfyClothConstraints(engine::Vec3* positions) const;

    std::vector<Beam> beams_;
    float stiffness_ = 0;
};

/// The same solver; it is simply never given a relative tolerance.
using collisionJobAll = collisionJob;

} // namespace game
