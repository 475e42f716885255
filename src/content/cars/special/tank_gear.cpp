#include "content/cars/special/tank_gear.hpp"

#include "content/cars/car_materials.hpp"
#include "content/cars/special/tank_shapes.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/layers.hpp"
#include "game/vehicles/tank/tank_drive_control.hpp"
#include "game/vehicles/tank/track_belt_builder.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

/// The faces carry `Surface` slots, so the mesh has a sub-mesh, perhaps empty, for each surface up to the last used.
std::vector<MaterialPtr> materialsOf(const MeshBuilder& shape, const CarMaterials& materials) {
    std::vector<MaterialPtr> list;
    for (const MeshBuilder::Face& face : shape.faces) {
        if (face.slot >= std::ssize(list))
            list.resize(face.slot + 1);
        list[face.slot] = materials[static_cast<Surface>(face.slot)];
    }
    return list;
}

/// Half-circle segments for bends of that radius, so that the pieces come out near their pitch.
float bendStep(const TankLayout& tank) {
    const float segments = std::max(2.0f, std::round(pi * tank.trackBendRadius / tank.trackPitch));
    return 180 / segments;
}

/// The toothed wheels; gives the front ones, left then right, which turn with the front road wheels.
std::array<Ref<Transform>, 2> addBendWheels(Object& holder, const CarModel& model, const CarMaterials& materials,
                                            const std::vector<Ref<Transform>>& hubs, bool animated) {
    const TankLayout& tank = *model.record->tank;
    const float radius = tank.trackBendRadius - trackThickness(tank) * 0.5f;
    const MeshBuilder shape = bendWheel(radius, tank.trackWidth * 0.8f);
    const auto mesh = shape.build();
    const auto look = materialsOf(shape, materials);
    const float height = tank.trackBendRadius + trackThickness(tank) / 2;
    std::array<Ref<Transform>, 2> front;
    for (int wheel = 0; wheel < 2; ++wheel) {
        const float x = model.landmarks.wheels[wheel].x;
        for (const float z : {tank.trackFront, tank.trackRear}) {
            Object& bend = holder.addChild(z == tank.trackFront ? "Sprocket" : "Idler");
            bend.transform().setLocalPosition({x, height, z});
            bend.add<MeshFilter>(mesh);
            bend.add<MeshRenderer>().setMaterials(look);
            if (animated && wheel < std::ssize(hubs) && hubs[wheel])
                bend.add<AdditionalWheel>()._referenceWheel = hubs[wheel];
            if (z == tank.trackFront)
                front[wheel] = bend.transform();
        }
    }
    return front;
}

} // namespace

Object& addTrackBelts(Object& holder, const CarModel& model, const CarMaterials& materials,
                      const std::vector<Ref<Transform>>& hubs, bool animated) {
    const CarRecord& car = *model.record;
    const TankLayout& tank = *car.tank;
    // First, so that the sprockets have turned when the belts read them.
    const auto sprockets = addBendWheels(holder, model, materials, hubs, animated);
    Object& tracks = holder.addChild("Tracks");
    const float thickness = trackThickness(tank);
    tracks.transform().setLocalPosition({0, thickness / 2, tank.trackFront});

    const MeshBuilder link = trackLink(tank);
    auto& builder = tracks.add<StaticTrackBeltBuilder>();
    builder.distance = car.wheels.track;
    builder.spacing = tank.trackPitch;
    builder.frontArcStepAngle = builder.rearArcStepAngle = bendStep(tank);
    builder.straightPieces = static_cast<int>(std::round((tank.trackFront - tank.trackRear) / tank.trackPitch)) - 1;
    builder.leftTrackMesh = builder.rightTrackMesh = link.build();
    builder.trackMaterials = materialsOf(link, materials);
    builder.addBoxCollider = false; // A box would join the hull's body.
    builder.generatedPiecesLayer = layers::car;
    builder.addStaticTrackScripts = animated;
    if (animated && hubs.size() >= 2) {
        // A road wheel turns on a pivot that it makes when it starts, but a sprocket turns within the car by itself.
        // It turns forwards the way that runs a belt backwards, and it is larger than the road wheels it keeps up with.
        builder.leftReferenceWheel = sprockets[0];
        builder.rightReferenceWheel = sprockets[1];
        builder.invertLeftRate = builder.invertRightRate = true;
        const Vec3 sprocketSize = sprockets[0]->object().require<MeshFilter>().mesh()->bounds().extents();
        builder.referenceRadiusOffset = car.wheels.radius - std::max({sprocketSize.x, sprocketSize.y, sprocketSize.z});
        for (int wheel = 0; wheel < std::ssize(hubs); ++wheel)
            (model.landmarks.wheels[wheel].x < 0 ? builder.leftAnchorWheels : builder.rightAnchorWheels)
                .push_back(hubs[wheel]);
        // The road wheels' centres stand their radius above the middle of the lower run, less half its thickness.
        builder.lowerLineClearance = 0.02f;
        builder.lowerLineWheelRadius = car.wheels.radius - thickness / 2 - builder.lowerLineClearance;
        builder.anchorEffectiveRange = car.wheels.radius + 0.05f;
    }
    builder.Build();
    return tracks;
}

} // namespace content
