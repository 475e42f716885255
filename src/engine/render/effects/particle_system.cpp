/*
 * Runs particles from birth to death. ParticlePlayer lists the enabled systems and updates them
 * when output is prepared: a living system reads its pose, prewarms if that is due, takes a step
 * and measures its bounds. A step moves the old particles, adds new ones and then removes the
 * dead. Stopping only ends the emission, so particles in flight live on. They are kept in the
 * emitter's unscaled space if localSpace is set, and otherwise in the world.
 */
#include "engine/render/effects/particle_system.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/effects/effect_materials.hpp"

namespace engine {
namespace {

/// An emitter that moves further in one frame has been put there, and leaves no trail on the way.
constexpr float teleportDistance = 15;
// Keeps the loop in emitOver finite when the duration is 0.
constexpr float shortestCycle = 0.01f;

} // namespace

class ParticlePlayer final : public System {
public:
    std::vector<ParticleSystem*> running;
    Random seeds;

private:
    void prepareOutput() override {
        // Goes by index and asks for the size each time, since a system enabled during an update
        // appends to this list and may move its storage.
        for (std::size_t i = 0; i < running.size(); ++i)
            running[i]->guard([&] { running[i]->update(); });
    }
};

void ParticleSystem::onCreate() {
    random_.reseed(engineSystem<ParticlePlayer>().seeds.next());
    if (materials().empty())
        setMaterial(engineSystem<EffectMaterials>().softDot);
}

void ParticleSystem::onEnable() {
    Renderer::onEnable();
    engineSystem<ParticlePlayer>().running.push_back(this);
    if (playOnEnable)
        play(WithChildren::No);
}

void ParticleSystem::onDisable() {
    Renderer::onDisable();
    std::erase(engineSystem<ParticlePlayer>().running, this);
    particles_.clear();
    // Forgetting that it has played keeps destroysWhenDone from removing the object before the
    // system plays again.
    emitting_ = hasPlayed_ = false;
    lastPosition_.reset();
}

void ParticleSystem::reach(WithChildren children, FunctionRef<void(ParticleSystem&)> action) {
    if (children == WithChildren::No || transform().childCount() == 0)
        return action(*this);
    for (ParticleSystem* system : object().getAllInChildren<ParticleSystem>())
        action(*system);
}

void ParticleSystem::play(WithChildren children) {
    reach(children, [](ParticleSystem& system) {
        // Playing a system that already emits changes nothing, so its cycle does not start over.
        if (std::exchange(system.emitting_, true))
            return;
        system.hasPlayed_ = true;
        // Only noted here, and done in update once the pose is known. A system that still has
        // particles is not prewarmed on top of them.
        system.needsPrewarm_ = system.prewarms && system.loops && system.particles_.empty();
        system.cycleTime_ = system.owed_ = 0;
        system.lastPosition_.reset();
    });
}

void ParticleSystem::stop(WithChildren children) {
    reach(children, [](ParticleSystem& system) { system.emitting_ = false; });
}

void ParticleSystem::clear(WithChildren children) {
    reach(children, [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::emit(int count) {
    hasPlayed_ = true;
    // A call may come between updates, when the emitter has moved since the last reading.
    readPose();
    for (int i = 0; i < count && spawn(); ++i) {
    }
}

bool ParticleSystem::isAlive(WithChildren children) const {
    if (emitting_ || !particles_.empty())
        return true;
    return children == WithChildren::Yes &&
           std::ranges::any_of(object().getAllInChildren<ParticleSystem>(),
                               [](const ParticleSystem* system) { return system->isAlive(WithChildren::No); });
}

void ParticleSystem::update() {
    if (!isAlive(WithChildren::No)) {
        // The next start then counts no travel from wherever the system last was.
        lastPosition_.reset();
        velocity_ = {};
        if (destroysWhenDone && hasPlayed_ && !isAlive())
            object().destroy();
        return;
    }
    readPose();
    // The exchange stores the new position and yields the old; without an old one the travel is 0.
    Vec3 travel = pose_.position - std::exchange(lastPosition_, pose_.position).value_or(pose_.position);
    // In a canvas lengths are canvas units, of which 15 are soon passed, so the limit does not
    // apply there.
    if (length(travel) > teleportDistance * scale_ && !inCanvas_)
        travel = {};
    if (std::exchange(needsPrewarm_, false))
        prewarm();
    // A step divides by the time, so a standing clock takes none.
    if (const float seconds = unscaledTime ? Time::unscaledDelta() : Time::delta(); seconds > 0)
        step(seconds, travel);
    measure();
}

void ParticleSystem::readPose() {
    pose_ = transform().drawnPose();
    scale_ = maxComponent(abs(transform().scale()));
}

void ParticleSystem::prewarm() {
    constexpr int steps = 30;
    // Covers the longest lifetime in 30 steps, so 3 seconds go by in steps of 0.1, with the
    // emitter at rest.
    for (int i = 0; i < steps; ++i)
        step(start.lifetime.high / steps, {});
}

void ParticleSystem::step(float seconds, Vec3 travel) {
    velocity_ = travel / seconds;
    // Old particles move before new ones are born, because emitOver moves each newborn by its own
    // part of the frame. Removal comes last and so covers newborns too.
    for (Particle& particle : particles_)
        move(particle, seconds);
    if (emitting_)
        emitOver(seconds, travel);
    std::erase_if(particles_, [this](const Particle& particle) {
        return particle.age >= particle.lifetime || (killsAt && killsAt(worldPosition(particle)));
    });
}

void ParticleSystem::move(Particle& particle, float seconds) const {
    Vec3 pull = Axis::up * -life.gravity;
    Vec3 drift = life.drift;
    if (localSpace) {
        // Gravity and drift are given in world directions. Drift is a true world speed, so it is
        // divided by the scale that worldVelocity multiplies by; gravity is meant to grow with the
        // scale, as the other branch does explicitly.
        pull = conjugate(pose_.rotation) * pull;
        drift = scale_ > 0 ? conjugate(pose_.rotation) * drift / scale_ : Vec3(0);
    } else {
        pull *= scale_;
    }
    const Vec3 before = particle.velocity;
    // Dividing slows a particle without ever turning it round: a drag of 30 over 0.1 s leaves a
    // quarter of the speed, where a factor of 1 - 3 would reverse it.
    particle.velocity = (before + pull * seconds) / (1 + life.drag * seconds);
    // The mean of the old and new velocity is exact for steady gravity without drag: 10 over one
    // second from rest gives 5 m.
    particle.position += ((before + particle.velocity) * 0.5f + drift) * seconds;
    particle.angle += particle.spin * seconds;
    particle.age += seconds;
}

void ParticleSystem::emitOver(float seconds, Vec3 travel) {
    const float cycle = std::max(duration, shortestCycle);
    // A system that does not loop emits only up to its end: at 4.95 of 5 seconds, a frame of 0.1
    // counts as 0.05.
    const float emitted = loops ? seconds : clamp(cycle - cycleTime_, 0, seconds);
    const float from = std::exchange(cycleTime_, cycleTime_ + seconds);
    emitBursts(from, std::min(cycleTime_, cycle));
    // A frame may pass the cycle's end, even several times. From 0.9 in a cycle of 1, a frame of
    // 0.3 covers bursts in 0.9 to 1 and then in 0 to 0.2.
    while (loops && cycleTime_ >= cycle) {
        cycleTime_ -= cycle;
        emitBursts(0, std::min(cycleTime_, cycle));
    }
    emitting_ = cycleTime_ < cycle;

    const float due = emission.perSecond * emitted + (scale_ > 0 ? emission.perMetre * length(travel) / scale_ : 0);
    if (!emission.enabled || !(due > 0) || !std::isfinite(due))
        return;
    // Each is born at its own moment of the frame and its own place on the way, so that a trail has no clumps.
    for (owed_ += due; owed_ >= 1; --owed_) {
        // What stays below 1 in owed_ carries over, so 0.25 a frame gives one particle every
        // fourth frame.
        Particle* particle = spawn();
        if (!particle) {
            // At the limit the debt is dropped, or it would burst out as soon as there is room.
            owed_ = 0;
            return;
        }
        // The part of the frame since its birth: 2.5 owed and due gives 0.6 and 0.2, with 0.5 left
        // over.
        const float earliness = (owed_ - 1) / due;
        if (!localSpace)
            particle->position -= travel * earliness;
        move(*particle, seconds * earliness);
    }
}

void ParticleSystem::emitBursts(float from, float to) {
    // The end of a span is left out and starts the next, so a burst on the border goes off once.
    for (const ParticleEmission::Burst& burst : emission.bursts)
        if (emission.enabled && burst.time >= from && burst.time < to)
            emit(burst.count);
}

ParticleSystem::Particle* ParticleSystem::spawn() {
    if (std::ssize(particles_) >= maxParticles)
        return nullptr;
    const auto draw = [this](Spread spread) { return random_.range(spread.low, spread.high); };
    const Ray launch = drawFromShape();
    Particle particle{.position = launch.origin,
                      .velocity = launch.direction * draw(start.speed),
                      .axis = look.kind == ParticleLook::Kind::Mesh ? random_.onUnitSphere() : Axis::forward,
                      .lifetime = draw(start.lifetime),
                      .size = draw(start.size),
                      .angle = draw(start.angle),
                      .spin = draw(start.spin),
                      .color = start.otherColor ? lerp(start.color, *start.otherColor, random_.value()) : start.color,
                      .serial = born_++};
    if (!localSpace) {
        particle.position = pose_.toWorld(particle.position * scale_);
        particle.velocity = pose_.rotation * particle.velocity * scale_ + velocity_ * start.inheritedVelocity;
        particle.size *= scale_;
    }
    // The pointer holds only until the list next changes.
    return &particles_.emplace_back(particle);
}

Ray ParticleSystem::drawFromShape() {
    using enum ParticleShape::Kind;
    if (shape.kind == Box)
        return {Vec3{random_.value() - 0.5f, random_.value() - 0.5f, random_.value() - 0.5f} * shape.size};
    if (shape.kind == Sphere || shape.kind == Hemisphere) {
        Vec3 direction = random_.onUnitSphere();
        if (shape.kind == Hemisphere)
            direction.z = std::abs(direction.z);
        // The cube root fills the volume evenly: half the radius holds an eighth of it, and 0.125
        // gives one half.
        return {direction * (shape.radius * std::cbrt(random_.value())), direction};
    }
    const Vec2 onDisc = random_.insideUnitCircle();
    const Vec3 outwards(normalized(onDisc), 0);
    if (shape.kind == Circle)
        return {outwards * shape.radius, outwards};
    // The tilt grows from the middle to the rim, so paths spread without crossing: at 25 degrees,
    // a point halfway out leans by 12.5.
    const float tilt = shape.angle * degToRad * length(onDisc);
    return {Vec3(onDisc * shape.radius, 0), outwards * std::sin(tilt) + Axis::forward * std::cos(tilt)};
}

} // namespace engine
