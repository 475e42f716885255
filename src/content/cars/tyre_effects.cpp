/*
 * Sets up the particle systems and the material that show a tyre skidding. Both public smoke
 * makers go through addSmoke, which gives the puff picture, the random turning and the fade over a
 * particle's life, and then set their own rates, sizes and speeds. The system they return belongs
 * to the object passed in.
 */
#include "content/cars/tyre_effects.hpp"

#include "content/cars/made_once.hpp"
#include "content/textures/noise.hpp"
#include "content/textures/painter.hpp"
#include "engine/render/effects/effect_materials.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/texture.hpp"

namespace content {

using namespace engine;

namespace {

/// A ragged puff, a little darker in its folds.
Color puffAt(Vec2 uv) {
    // The noise shapes both tint and alpha, so the folds are darker and thinner at once. The round
    // body falls from 1 at the centre to 0 at a distance of 0.5, the middle of each border, so the
    // square's edge does not show.
    const float billow = FractalNoise{.cells = {4, 4}, .octaves = 4, .seed = 7}(uv);
    const float body = smoothStep(1, 0, 2 * distance(uv, Vec2(0.5f)));
    const float shade = lerp(0.8f, 1, inverseLerp(0.3f, 0.65f, billow));
    return {shade, shade, shade, body * lerp(0.35f, 1, inverseLerp(0.3f, 0.7f, billow))};
}

ParticleSystem& addSmoke(Object& object, Color color) {
    auto& smoke = object.add<ParticleSystem>();
    smoke.setMaterial(madeOnce([] {
        constexpr int texels = 96;
        auto material = Material::create("particle_lit");
        material->setMainTexture(
            std::make_shared<Texture>(shadedImage(texels, texels, [](Vec2 uv) { return puffAt(uv); })));
        return material;
    }));
    smoke.look = {.round = true, .thins = true};
    smoke.start.color = color;
    smoke.start.angle = {0, 360};
    smoke.start.spin = {-45, 45};
    // Alpha starts and ends at 0 so that puffs neither pop in nor vanish. A puff that lives 1.5 s
    // is at its densest after 0.12 s.
    smoke.life.color = {{{0, Color::white.withAlpha(0)},
                         {0.08f, Color::white},
                         {0.4f, Color::white.withAlpha(0.45f)},
                         {1, Color::white.withAlpha(0)}}};
    return smoke;
}

} // namespace

ParticleSystem& addTyreCloud(Object& object, Color color) {
    ParticleSystem& cloud = addSmoke(object, color.withAlpha(0.4f));
    cloud.maxParticles = 70;
    // The two rates add up: at 10 m/s that is 16 + 12 = 28 puffs a second, about 42 alive at a
    // mean life of 1.5 s, against a cap of 70.
    cloud.emission.perSecond = 16;
    cloud.emission.perMetre = 1.2f;
    cloud.shape = {.kind = ParticleShape::Kind::Sphere, .radius = 0.12f};
    cloud.start.lifetime = {1.1f, 1.9f};
    cloud.start.speed = {0.3f, 1.1f};
    cloud.start.size = {1.6f, 2.4f};
    cloud.start.inheritedVelocity = 0.25f;
    cloud.life.drag = 2;
    cloud.life.gravity = -0.9f;
    cloud.life.size = Curve::smooth({{0, 0.25f}, {0.3f, 0.65f}, {1, 1}});
    return cloud;
}

ParticleSystem& addBurnoutCircle(Object& object, float tyreRadius) {
    // Replaces whatever turn the object had, so give the circle an object of its own. The quarter
    // turn about y lays local z along the axle.
    object.transform().setLocalEuler({0, 90, 0});
    ParticleSystem& circle = addSmoke(object, Color::white.withAlpha(0.22f));
    circle.maxParticles = 24;
    circle.emission.enabled = false;
    // At most 40 × 0.55 = 22 puffs are alive at once, which fits under the cap of 24; raise both
    // together.
    circle.emission.perSecond = 40;
    circle.shape = {.kind = ParticleShape::Kind::Circle, .radius = tyreRadius * 0.8f};
    circle.start.lifetime = {0.3f, 0.55f};
    circle.start.speed = {0.1f, 0.4f};
    circle.start.size = {0.5f, 0.75f};
    circle.start.inheritedVelocity = 0.85f;
    circle.life.drag = 2;
    circle.life.size = Curve::linear({{0, 0.5f}, {1, 1}});
    return circle;
}

std::shared_ptr<Material> skidMarkMaterial(Color color) {
    constexpr float darkest = 0.7f;
    // A copy, because setting the colour on the shared rubber would change it for its other users.
    auto material = engineSystem<EffectMaterials>().rubber->copy();
    material->setColor(color.withAlpha(darkest));
    return material;
}

} // namespace content
