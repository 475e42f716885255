#pragma once

#include "content/cars/body/skin.hpp"
#include "engine/math/rotation.hpp"

namespace engine {
class Mesh;
}

namespace content {

// Everything here is in the car's space unless it says otherwise: x to the right, y up from the road with the car at
// rest, z forwards from midway between the outer axles.

/// The line that a panel swings about.
struct Hinge {
    engine::Vec3 anchor;
    engine::Vec3 axis;   ///< `rotationAbout(axis, angle)` opens the panel for a positive angle.
    float openAngle = 0; ///< Degrees.
};

/// One separate piece of a car.
struct CarPart {
    std::string name;
    engine::Pose pose;                  ///< At the middle of the mesh. Only the steering wheel and plate are turned.
    std::shared_ptr<engine::Mesh> mesh; ///< Relative to `pose`. Shared by all cars of the model: copy it to dent it.
    std::vector<Surface> surfaces;      ///< For each sub-mesh. Paint, where there is any, is in slot 0.
    std::optional<Hinge> hinge;
    bool spare = false;  ///< A loose copy of something that is also fixed to the car, and so not shown at first.
    bool inside = false; ///< Within the body's shell, whose shadow covers its own: it casts none.

    /// -1 if it has no such sub-mesh.
    int slotOf(Surface surface) const;
};

/// Places that lights, effects and cameras are fixed to. Pairs are left, then right.
struct CarLandmarks {
    std::vector<engine::Vec3> wheels; ///< Centres: front left, front right, rear left, rear right, then any between.
    float wheelRadius = 0;
    float wheelWidth = 0;
    std::array<engine::Vec3, 2> headlamps;
    std::array<engine::Vec3, 2> tailLamps;
    std::vector<engine::Vec3> exhausts;
    engine::Pose plate; ///< The middle of the plate's face, which is read looking along z.
    engine::Vec3 driverEye;
    engine::Vec3 hoodView;
    engine::Vec3 pedalHinge; ///< What the brake pedal hangs from; the other two are beside it.
    engine::Pose dials;      ///< The middle of the instruments' face, which is read looking along z.
};

/// A headlamp that turns up out of the hood. Its `pod` lies closed at its pose, whose x is the line that it turns about
/// and whose origin lies on that line; turned about x by `openAngle`, it is up and its lamp looks straight ahead.
struct PopUpLamp {
    CarPart pod;         ///< The lid (paint), the housing under it (matte) and, on its underside, the lamp (light).
    CarPart well;        ///< The dark hollow in the hood that it leaves open, at the same pose.
    float openAngle = 0; ///< Degrees.
};

/// The shape of a car, as plain data.
///
/// In full detail its parts are "body", "hood", "glass" (the windscreen), "frontBumper", "backBumper", "door_FL",
/// "door_FR", on a four-door car "door_RL" and "door_RR", "fender_FL", "fender_FR", "interior", "steeringWheel",
/// "Engine", "Radiator", and the spares "gasTank" and "licensePlate"; a car with a load bed also has "crate" and
/// "toolbox". For traffic they are the first five only.
struct CarModel {
    std::shared_ptr<const CarRecord> record;
    CarDetail detail = CarDetail::Full;
    std::vector<CarPart> parts;
    CarLandmarks landmarks;
    BodySkin skin;                     ///< For fitting things to the body.
    std::vector<PopUpLamp> popUpLamps; ///< Left, then right; only in full detail.

    /// Null if the car has no such part.
    const CarPart* find(std::string_view name) const;
    /// Throws if the car has no such part.
    const CarPart& part(std::string_view name) const;
    /// Without the wheels and spares.
    int triangleCount() const;
};

CarModel generateCar(std::shared_ptr<const CarRecord> record, CarDetail detail = CarDetail::Full);
/// The model of a car in the assets, made once. Throws if its record is missing or refused.
std::shared_ptr<const CarModel> carModel(int id, CarDetail detail = CarDetail::Full);

} // namespace content
