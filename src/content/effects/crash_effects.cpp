/*
 * Makes the particle bursts of a crash and the manager that handles collisions in a gameplay
 * scene. Sparks and splinters are both set up through addBurst and then differ in shape, speed,
 * life and material. The sparks are a prefab that makes a fresh object for each use, while the
 * splinters are one child that stays with its parent and is switched on when needed.
 * addCollisionManager takes its materials from the car catalogue, so the game's context has to
 * exist before it is called.
 */
#include "content/effects/crash_effects.hpp"

#include "content/meshes/shapes.hpp"
#include "engine/render/effects/effect_materials.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/environment/line_world_two_pos.hpp"
#include "game/environment/trees.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/vehicles/parts/part_effects.hpp"

namespace content {
namespace {

using namespace engine;
using namespace game;

// Nothing is emitted over time: all the particles come at once at time 0, and the system does not
// loop. Callers set the size of the shape, the start values and the material.
ParticleSystem& addBurst(Object& object, int count, ParticleShape::Kind shape) {
    ParticleSystem& burst = object.add<ParticleSystem>();
    burst.duration = 0.1f;
    burst.loops = false;
    burst.emission = {.perSecond = 0, .bursts = {{0, count}}};
    burst.shape.kind = shape;
    return burst;
}

} // namespace

Prefab impactSparks() {
    // Flakes of the car's own paint, which the chips' component colours at each impact.
    auto chipMaterial = Material::create("unlit", Color::white);
    // The flakes spin, and would vanish whenever they turned their backs to the camera.
    chipMaterial->state.twoSided = true;
    // The material is captured, not made inside, so every instance of this prefab is handed the
    // same one.
    return {"Sparks", [chipMaterial](Object& root) {
                ParticleSystem& sparks = addBurst(root, 45, ParticleShape::Kind::Sphere);
                sparks.destroysWhenDone = true;
                sparks.shape.radius = 0.25f;
                sparks.start = {.lifetime = {0.25f, 0.7f},
                                .speed = {2, 9},
                                .size = {0.025f, 0.05f},
                                .color = Color::hex(0xFFE9A8),
                                .otherColor = Color::hex(0xFF8A1E)};
                // Sparks shrink to a fifth of their size as they die: one of 0.05 ends at 0.01.
                sparks.life = {.gravity = 9.81f, .drag = 1.5f, .size = Curve::linear({{0, 1}, {1, 0.2f}})};
                sparks.look.kind = ParticleLook::Kind::Stretched;
                sparks.setMaterial(engineSystem<EffectMaterials>().softDot);

                constexpr Color dustColor = Color::hex(0xB9B2A6, 0.3f);
                // Dust and chips sit on children because each needs a particle system with
                // settings of its own.
                ParticleSystem& dust = addBurst(root.addChild("Dust"), 7, ParticleShape::Kind::Sphere);
                dust.shape.radius = 0.4f;
                dust.start = {.lifetime = {0.6f, 1.2f}, .speed = {0.6f, 2}, .size = {0.6f, 1.1f}};
                // Negative gravity lets the dust drift upwards while it grows to 1.8 times its
                // size and fades to nothing.
                dust.life = {.gravity = -0.4f,
                             .drag = 2.5f,
                             .size = Curve::linear({{0, 0.6f}, {1, 1.8f}}),
                             .color = Gradient::between(dustColor, dustColor.withAlpha(0))};
                dust.setMaterial(engineSystem<EffectMaterials>().softDot);
                dust.look.round = true;

                Object& flakes = root.addChild("Paint chips");
                ParticleSystem& chips = addBurst(flakes, 9, ParticleShape::Kind::Sphere);
                chips.shape.radius = 0.2f;
                chips.start = {.lifetime = {0.6f, 1.1f},
                               .speed = {1.5f, 4.5f},
                               .size = {0.018f, 0.04f},
                               .angle = {0, 360},
                               .spin = {-900, 900}};
                chips.life.gravity = 9.81f;
                chips.setMaterial(chipMaterial);
                // The component gets the very material that the chips are drawn with; with another
                // one its colour would not show on them.
                flakes.add<debrisColor>().mat = chipMaterial;
            }};
}

Object& addGlassSplinters(Object& parent, Vec3 size) {
    Object& object = parent.addChild("Glass splinters");
    // Switched off before the particle system is added, so that the burst is not spent while the
    // car is being built.
    object.setActive(false);
    object.transform().setLocalEuler({-90, 0, 0}); // A box emits along its z.
    ParticleSystem& splinters = addBurst(object, 160, ParticleShape::Kind::Box);
    // The quarter turn about x swaps the other two axes, so y and z change places here. An area of
    // 1.2 by 0.6 by 0.1 is passed as 1.2, 0.1, 0.6 and so still covers the size that the caller
    // gave.
    splinters.shape.size = {size.x, size.z, size.y};
    splinters.start = {.lifetime = {0.6f, 1.1f},
                       .speed = {0.5f, 3.5f},
                       .size = {0.02f, 0.05f},
                       .angle = {0, 360},
                       .spin = {-700, 700},
                       .color = Color::hex(0xEAF7FF, 0.9f),
                       .otherColor = Color::hex(0x86B4C4, 0.7f)};
    splinters.life.gravity = 9.81f;
    splinters.setMaterial(engineSystem<EffectMaterials>().plain);
    return object;
}

void addCollisionManager() {
    // Both the context and its catalogue are used without a check, so they must be there already.
    const carsData& catalogue = *GameContext::Instance->CarsData;
    CollisionManager& manager = Object::create("Collision manager").add<CollisionManager>();
    // Inactive objects are searched too, so a trees manager that is switched off at this moment is
    // still found.
    manager.managerTrees = Object::findAny<treesManager>(Inactive::Include);
    // The mesh is built once and captured, so all nodes share it. The catalogue gives the node
    // material an order one above that of the beams.
    manager.node = {"Node", [mesh = sphere(0.028f, 6).build(), material = catalogue.nodeMat](Object& root) {
                        addMesh(root, mesh, material).castsShadows = false;
                    }};
    manager.beam = {"Beam", [material = catalogue.lineMat](Object& root) {
                        LineRenderer& line = root.add<LineRenderer>();
                        line.width = 0.008f;
                        line.setMaterial(material);
                        root.add<lineWorldTwoPos>().line = line;
                    }};
}

} // namespace content
