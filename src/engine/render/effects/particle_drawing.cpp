#include "engine/core/transform.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/quality.hpp"

namespace engine {
namespace {

/// Of the way from a round picture's centre to its square's edges, where its octagon's sides lie; a soft dot keeps
/// under 3 % of its alpha beyond it.
constexpr float roundInner = 0.9f;

float lifeFraction(const ParticleSystem::Particle& particle) {
    return particle.lifetime > 0 ? particle.age / particle.lifetime : 1;
}

/// Spread evenly over 0..1 in the order of birth, so that any share of a cloud is kept alike throughout it, and a
/// particle is kept or left out for all its life.
float rankOf(const ParticleSystem::Particle& particle) {
    return static_cast<float>((particle.serial * 2654435769u) >> 8) / (1 << 24);
}

} // namespace

Vec3 ParticleSystem::worldPosition(const Particle& particle) const {
    return localSpace ? pose_.toWorld(particle.position * scale_) : particle.position;
}

Vec3 ParticleSystem::worldVelocity(const Particle& particle) const {
    return (localSpace ? pose_.rotation * particle.velocity * scale_ : particle.velocity) + life.drift;
}

float ParticleSystem::worldSize(const Particle& particle) const {
    const float growth = life.size.keys().empty() ? 1 : life.size.evaluate(lifeFraction(particle));
    return particle.size * std::max(growth, 0.f) * (localSpace ? scale_ : 1);
}

Color ParticleSystem::colorOf(const Particle& particle) const {
    return particle.color * life.color.evaluate(lifeFraction(particle));
}

void ParticleSystem::measure() {
    if (particles_.empty())
        return;
    const Vec3 first = worldPosition(particles_.front());
    bounds_ = {first, first};
    float largest = 0;
    float fastestSquared = 0;
    for (const Particle& particle : particles_) {
        bounds_.include(worldPosition(particle));
        largest = std::max(largest, worldSize(particle));
        if (look.kind == ParticleLook::Kind::Stretched)
            fastestSquared = std::max(fastestSquared, lengthSquared(worldVelocity(particle)));
    }
    if (look.kind == ParticleLook::Kind::Mesh && look.mesh)
        largest *= length(max(abs(look.mesh->bounds().min), abs(look.mesh->bounds().max)));
    bounds_ = bounds_.grown(largest + std::sqrt(fastestSquared) * look.streakTime);
}

Bounds ParticleSystem::bounds() const {
    return particles_.empty() ? Bounds::fromCenter(transform().position(), {}) : bounds_;
}

Renderer::Geometry ParticleSystem::geometry(const View& view) {
    if (particles_.empty() || inCanvas_)
        return {};
    mesh_.clear();
    if (look.kind == ParticleLook::Kind::Mesh)
        addMeshes();
    else
        addQuads(view);
    return {mesh_.finish()};
}

void ParticleSystem::addMeshes() {
    if (!look.mesh || !look.mesh->isValid())
        return;
    for (const Particle& particle : particles_)
        mesh_.addMesh(*look.mesh, {worldPosition(particle), rotationAbout(particle.axis, particle.angle)},
                      worldSize(particle), colorOf(particle));
}

void ParticleSystem::addQuads(const View& view) {
    const Vec3 right = view.right();
    const Vec3 up = view.up();
    const Vec3 forward = view.forward();
    // Left-out puffs of a thinned cloud make the others the more opaque, so that it looks as dense.
    const float share = look.thins ? clamp(Quality::current().particleShare, 0.01f, 1) : 1;
    drawOrder_.clear();
    for (int i = 0; i < std::ssize(particles_); ++i)
        if (share >= 1 || rankOf(particles_[i]) < share)
            drawOrder_.emplace_back(dot(worldPosition(particles_[i]) - view.position(), forward), i);
    if (material() && material()->state.blend != Blend::Additive)
        std::ranges::sort(drawOrder_, std::greater());

    const bool octagons = look.round && look.kind == ParticleLook::Kind::Billboard;
    for (const auto [depth, index] : drawOrder_) {
        const Particle& particle = particles_[index];
        Color color = colorOf(particle);
        // A puff that the camera flies into fades away, instead of blotting out the screen and then popping.
        if (const float size = worldSize(particle); !view.orthographic)
            color.a *= inverseLerp(size * 0.5f, size * 1.5f, depth);
        if (share < 1)
            color.a = 1 - std::pow(1 - clamp(color.a, 0, 1), 1 / share);
        if (!(color.a > 0))
            continue;
        const Quad corners = quadOf(particle, right, up, towardsEye(view, worldPosition(particle)));
        if (octagons)
            mesh_.addOctagon(corners, color, roundInner);
        else
            mesh_.addQuad(corners, color);
    }
}

Quad ParticleSystem::quadOf(const Particle& particle, Vec3 right, Vec3 up, Vec3 facing) const {
    const Vec3 center = worldPosition(particle);
    const float radius = worldSize(particle) / 2;
    if (look.kind == ParticleLook::Kind::Stretched) {
        const Vec3 streak = worldVelocity(particle) * std::min(look.streakTime, particle.age);
        const Vec3 across = normalized(cross(streak, facing));
        if (across != Vec3(0))
            return quadAround(center - streak / 2.f, streak / 2.f + cross(facing, across) * radius, across * radius);
    }
    const float cosine = std::cos(particle.angle * degToRad) * radius;
    const float sine = std::sin(particle.angle * degToRad) * radius;
    return quadAround(center, right * cosine - up * sine, up * cosine + right * sine);
}

} // namespace engine
