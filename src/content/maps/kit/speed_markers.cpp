#include "content/maps/kit/speed_markers.hpp"

#include "content/cars/made_once.hpp"
#include "content/effects/crash_effects.hpp"
#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/scenery.hpp"
#include "content/meshes/shapes.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/environment/speed_marker.hpp"
#include "game/layers.hpp"
#include "game/modes/scenario/scenario_speed_win_lose.hpp"

#include <fmt/format.h>

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr float gantryHeight = 7.2f; ///< Metres to the beam of the kit's gantry.
constexpr float drawnReach = 900;    ///< Metres within which a marker is drawn; a long straight shows a great many.

std::shared_ptr<Material> glassMaterial() {
    return madeOnce([] {
        auto material = Material::create("glass", Color::hex(0xA8D8EA));
        material->setFloat("_Transprnt", 0.3f).setFloat("_RefIntensity", 0.7f);
        return material;
    });
}

std::shared_ptr<Material> lampMaterial(Color color) {
    auto material = Material::lit(color, 0.3f);
    material->setColor("_EmissionColor", color);
    return material;
}

/// A lamp on the gantry that lights with the verdict.
Object& addLamp(Object& marker, float x, Color color) {
    Object& lamp = marker.addChild(color == Livery::red ? "Too slow" : "Fast enough");
    lamp.transform().setLocalPosition({x, gantryHeight - 1.6f, -0.8f});
    addMesh(lamp, sphere(0.45f, 12).build(), lampMaterial(color)).castsShadows = false;
    return lamp;
}

/// The round limit sign on a glass board, facing the car as it comes. The board shatters when the car beats the limit.
Object& addLimitSign(Object& marker, int speed) {
    constexpr Vec3 boardSize{3.4f, 3.0f, 0.08f};
    const Place sign{{0, gantryHeight + 2.2f, -0.95f}, 180};
    Object& board = addPlaced(marker, "Glass board", sign);
    addMesh(board, box(boardSize).build(), glassMaterial()).castsShadows = false;
    if (speed > 0) {
        MeshBuilder disc = madeOf(Stuff::Paint, Livery::red, cylinder(1.25f, 0.1f, 32).turn({90, 0, 0}));
        disc.add(madeOf(Stuff::Paint, Livery::white, cylinder(1.0f, 0.12f, 32).turn({90, 0, 0})));
        addScenery(board, "Limit", disc, {{0, 0, 0.1f}});
        addSignText(board, fmt::to_string(speed), {{0, 0, 0.17f}, 180}, 0.95f, Livery::black);
    } else {
        addSignText(board, "START", {{0, 0, 0.08f}, 180}, 0.8f, Livery::white);
    }
    return board;
}

/// Leaves out of the picture what lies further off, but for what has a level of detail of its own.
void drawnWithin(Object& object, float reach) {
    std::vector<Renderer*> renderers;
    for (Renderer* renderer : object.getAllInChildren<Renderer>(Inactive::Include))
        if (!renderer->hasLevelsOfDetail())
            renderers.push_back(renderer);
    object.add<LodGroup>().addLevel(reach, renderers);
}

} // namespace

speedMarker& addSpeedMarker(Object& parent, const Place& place, float width, int speed, const SpeedMarkerLevel& level) {
    Object& marker = addPlaced(parent, fmt::format("Speed camera {}", speed), place);
    addGantry(marker, {}, width + 6, speed > 0 ? "SPEED CAMERA" : "SPEED CHECK");
    Object& board = addLimitSign(marker, speed);
    Object& shards = addGlassSplinters(board, {3.4f, 3.0f, 0.08f});

    marker.tag = "speedMarker";
    marker.setLayer(layers::triggers);
    marker.add<BoxCollider>(Vec3(width, 6, 1.5f), Vec3(0, 3, 0)).setTrigger(true);
    auto& sign = marker.add<speedMarker>();
    sign.speed = speed;
    sign.reward = speed;
    sign.view = board.require<MeshRenderer>();
    sign.visual = marker;
    sign.glassEffects = {shards.require<ParticleSystem>()};
    sign.startCheckYourSpeed = speed == 0;

    auto& verdict = marker.add<ScenarioSpeedWinLose>();
    verdict._index = level.index;
    verdict._finish = level.finish;
    verdict._reachSpeed = addLamp(marker, -2.4f, Color::hex(0x35D06A));
    verdict._notRaeachSpeed = addLamp(marker, 2.4f, Livery::red);
    drawnWithin(marker, drawnReach);
    return sign;
}

} // namespace content
