#pragma once

#include "engine/math/curve.hpp"

#include <memory>
#include <optional>

namespace engine {

class Mesh;

/// A number, or two between which each particle draws its own.
struct Spread {
    float low = 0;
    float high = 0;

    Spread(float value) : low(value), high(value) {}
    Spread(float low, float high) : low(low), high(high) {}
};

/// When particles are born.
struct ParticleEmission {
    struct Burst {
        float time = 0; ///< Seconds into each cycle.
        int count = 10;
    };

    bool enabled = true; ///< Off: the system plays on, and only `emit` adds to it.
    float perSecond = 10;
    float perMetre = 0; ///< Of the way that the emitter travels.
    std::vector<Burst> bursts;
};

/// Where particles are born and which way they fly, in the emitter's space.
struct ParticleShape {
    enum class Kind {
        Cone,       ///< From a disc in x and y, along z.
        Sphere,     ///< From inside it, outwards.
        Hemisphere, ///< The half of that towards z.
        Circle,     ///< From a ring in x and y, outwards.
        Box,        ///< From inside it, along z.
    };

    Kind kind = Kind::Cone;
    float radius = 0; ///< Metres.
    float angle = 25; ///< Degrees from a cone's axis to its side.
    Vec3 size{1};     ///< Metres, of a box.
};

/// What a particle is born with.
struct ParticleStart {
    Spread lifetime = 1; ///< Seconds.
    Spread speed = 1;    ///< Metres a second.
    Spread size = 1;     ///< Metres across; for a mesh, its scale.
    Spread angle = 0;    ///< Degrees.
    Spread spin = 0;     ///< Degrees a second.
    Color color = Color::white;
    std::optional<Color> otherColor; ///< If set, each is some blend of the two.
    float inheritedVelocity = 0;     ///< The share of the emitter's that it takes along; in world space only.
};

/// What happens to a particle as it lives.
struct ParticleLife {
    float gravity = 0; ///< Metres a second squared, downwards; negative rises.
    float drag = 0;    ///< The rate per second at which it loses its speed.
    Vec3 drift;        ///< A world velocity on top of its own, which drag does not touch.
    Curve size;        ///< A factor over 0..1 of its life; 1 if empty.
    Gradient color;    ///< Likewise.
};

/// How a particle is drawn.
struct ParticleLook {
    enum class Kind {
        Billboard, ///< A square that faces the camera.
        Stretched, ///< A streak behind it, with u running from tail to head.
        Mesh,      ///< A copy of `mesh`, tumbling about an axis of its own.
    };

    Kind kind = Kind::Billboard;
    float streakTime = 0.03f; ///< A streak is as long as its size plus the way it travels in so many seconds.
    std::shared_ptr<const engine::Mesh> mesh;
    /// The picture lies within the circle that touches its square's sides and fades out towards it, as a soft dot or a
    /// puff does: a billboard is then drawn as an octagon that leaves out only the faintest rim, and fills a third
    /// fewer pixels than the square.
    bool round = false;
    /// Big soft puffs, which fill the most pixels: at a quality whose `particleShare` is below 1, only that share of
    /// them is drawn, each the more opaque, so that a cloud looks as dense.
    bool thins = false;
};

} // namespace engine
