/*
 * Turns shapes into objects of the map: drawn, solid, lettered or with two levels of detail.
 * `addScenery` joins `addPlaced`, which sets the pose relative to the parent, with `SceneryModel`,
 * which builds the mesh and finds its materials. Colliders are added apart, by `addSolidBlock` or
 * by the caller.
 */
#include "content/maps/kit/scenery.hpp"

#include "engine/physics/collider.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace content {

using namespace engine;

SceneryModel::SceneryModel(MeshBuilder shape) {
    // Only the slots in use become sub-meshes.
    std::vector<int> used;
    for (MeshBuilder::Face& face : shape.faces) {
        if (std::ranges::find(used, face.slot) == used.end()) {
            used.push_back(face.slot);
            materials.push_back(sceneryMaterial(face.slot));
        }
        // Slots are renumbered by first use, in step with `materials`: 7, 2, 7 becomes 0, 1, 0.
        // The shape is a copy, so the caller's slots stay.
        face.slot = std::ranges::find(used, face.slot) - used.begin();
    }
    mesh = shape.build();
}

MeshRenderer& SceneryModel::addTo(Object& object) const {
    return addMesh(object, mesh, materials);
}

MeshBuilder madeOf(Stuff::Slot stuff, Color color, MeshBuilder shape) {
    shape.slot(stuff).tint(color);
    return shape;
}

MeshBuilder block(Vec3 size, Vec3 foot) {
    return box(size).move(foot + Axis::up * size.y / 2.f);
}

Object& addPlaced(Object& map, std::string name, const Place& place) {
    Object& object = map.addChild(std::move(name));
    object.transform().setLocalPose(place.pose());
    return object;
}

Object& addScenery(Object& map, std::string name, MeshBuilder shape, const Place& place) {
    Object& object = addPlaced(map, std::move(name), place);
    SceneryModel(std::move(shape)).addTo(object);
    return object;
}

Object& addFlatScenery(Object& map, std::string name, MeshBuilder shape, const Place& place) {
    Object& object = addScenery(map, std::move(name), std::move(shape), place);
    object.require<MeshRenderer>().castsShadows = false;
    return object;
}

void addLevels(Object& object, float detailReach, MeshRenderer& near, MeshRenderer& afar, bool merged) {
    constexpr float sightReach = std::numeric_limits<float>::infinity();
    auto& levels = object.add<LodGroup>();
    levels.mergeable = merged;
    // The near mesh must be in place by now, since its bounds are read here. Guard rails and
    // terrain tiles stand at the origin with their vertices far off, so the region, not the
    // position, tells how near they are.
    const Bounds bounds = near.bounds();
    const Vec3 position = object.transform().position();
    levels.region = Bounds{bounds.min - position, bounds.max - position};
    levels.addLevel(detailReach, {&near});
    // The endless reach keeps the object drawn at any distance.
    levels.addLevel(sightReach, {&afar});
}

void addSolidBlock(Object& object, Vec3 size, Vec3 foot) {
    object.add<BoxCollider>(size, foot + Axis::up * size.y / 2.f);
}

namespace {

TextStyle signStyle(float size) {
    return {.typeface = Typeface::Display, .size = size, .alignment = Anchor::Center, .wraps = false};
}

} // namespace

void addSignText(Object& map, std::string text, const Place& place, float size, Color color) {
    constexpr float legibleFrom = 330; // Times its size.
    // Towards the reader, who looks along +z, so that the letters don't sink into the face.
    constexpr Vec3 offTheFace{0, 0, -0.04f};
    Object& object = addPlaced(map, "Lettering", place.moved(offTheFace));
    auto& lettering = object.add<TextMesh>(std::move(text), signStyle(size), color);
    // The only level, so lettering of 0.5 m is gone beyond 165 m.
    object.add<LodGroup>().addLevel(size * legibleFrom, {&lettering});
}

float signTextSize(std::string_view text, float size, float width) {
    constexpr float millimetres = 1000; // Text is set in units of about a pixel, as the lettering sets it.
    // Measured in the style that `addSignText` draws with; the two must stay alike. Text of size
    // 0.5 that comes out 4 m wide shrinks to 0.375 for a width of 3 m, but is never enlarged.
    const float wide = layOutText(text, signStyle(size * millimetres)).size.x / millimetres;
    return wide > width ? size * width / wide : size;
}

} // namespace content
