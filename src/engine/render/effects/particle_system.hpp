#pragma once

#include "engine/core/function_ref.hpp"
#include "engine/math/random.hpp"
#include "engine/render/effects/effect_mesh.hpp"
#include "engine/render/effects/particle_settings.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

/// Whether a call also reaches the particle systems on the active objects below.
enum class WithChildren { No, Yes };

/// Emits, moves and draws particles, after the late updates. Every setting may change at any time, and lengths grow
/// with the object's scale. Disabling it stops and clears it. It never draws on the game's random generator.
class ParticleSystem final : public Renderer {
public:
    struct Particle {
        Vec3 position; ///< In the world, or in the emitter's space if `localSpace`.
        Vec3 velocity; ///< Likewise.
        Vec3 axis;     ///< That a mesh turns about.
        float age = 0;
        float lifetime = 0;
        float size = 0;
        float angle = 0;
        float spin = 0;
        Color color;
        std::uint32_t serial = 0; ///< In the order of birth.
    };

    float duration = 1; ///< Seconds of one cycle of emission.
    bool loops = true;
    bool playOnEnable = true;
    bool prewarms = false;   ///< A looping system starts as if it had long been playing.
    bool localSpace = false; ///< Particles move with the emitter. Change it only while there are none.
    bool unscaledTime = false;
    bool destroysWhenDone = false; ///< Its object goes once it has played and neither it nor a child is alive.
    int maxParticles = 500;        ///< No more are born while so many live.

    ParticleEmission emission;
    ParticleShape shape;
    ParticleStart start;
    ParticleLife life;
    ParticleLook look;
    std::function<bool(Vec3 worldPoint)> killsAt; ///< If set, a particle dies where this holds.

    ParticleSystem() { castsShadows = false; }

    /// Starts a cycle, unless one is under way. Living particles stay.
    void play(WithChildren children = WithChildren::Yes);
    /// Ends the emission; the particles live out their time.
    void stop(WithChildren children = WithChildren::Yes);
    void clear(WithChildren children = WithChildren::Yes);
    /// At once, whether it is playing or not.
    void emit(int count);

    bool isEmitting() const { return emitting_; }
    /// Emitting, or with particles left.
    bool isAlive(WithChildren children = WithChildren::Yes) const;
    const std::vector<Particle>& particles() const { return particles_; }
    Vec3 worldPosition(const Particle& particle) const;

    Bounds bounds() const override;
    Geometry geometry(const View& view) override;

private:
    friend class CanvasParticles;
    friend class ParticlePlayer;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    void reach(WithChildren children, FunctionRef<void(ParticleSystem&)> action);
    void update();
    void readPose();
    void prewarm();
    /// `travel` is the way that the emitter has come meanwhile.
    void step(float seconds, Vec3 travel);
    void move(Particle& particle, float seconds) const;
    void emitOver(float seconds, Vec3 travel);
    void emitBursts(float from, float to);
    /// Null if there is no room.
    Particle* spawn();
    Ray drawFromShape();
    void measure();

    float worldSize(const Particle& particle) const;
    Color colorOf(const Particle& particle) const;
    /// `facing` points at the viewer.
    Quad quadOf(const Particle& particle, Vec3 right, Vec3 up, Vec3 facing) const;
    Vec3 worldVelocity(const Particle& particle) const;
    void addQuads(const View& view);
    void addMeshes();

    std::vector<Particle> particles_;
    Random random_;
    bool emitting_ = false;
    bool hasPlayed_ = false;
    bool needsPrewarm_ = false;
    bool inCanvas_ = false;
    float cycleTime_ = 0;
    float owed_ = 0; ///< The fraction of a particle left over from the last emission.
    std::uint32_t born_ = 0;

    Pose pose_; ///< Of the emitter, as drawn.
    float scale_ = 1;
    Vec3 velocity_;
    std::optional<Vec3> lastPosition_;
    Bounds bounds_;

    EffectMesh mesh_;
    std::vector<std::pair<float, int>> drawOrder_; ///< Depths and indices.
};

} // namespace engine
