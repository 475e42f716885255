#pragma once

#include "content/cars/body/chassis.hpp"

namespace content {

/// Seats, dashboard, console and mirror, in the car's space and with `Surface` values for slots.
MeshBuilder furnishCabin(const CarRecord& car, const BodySkin& skin, const Chassis& chassis, CarDetail detail);

/// Centred on the origin; it turns about z, which points down the column.
MeshBuilder steeringWheelShape();
engine::Pose steeringWheelPose(const CabinLayout& cabin);

/// It hangs from the origin, with its pad towards -z. `width` is its pad's, in metres.
MeshBuilder pedalShape(float width);
engine::Vec3 pedalHinge(const CabinLayout& cabin, const Chassis& chassis);
engine::Pose dialsPose(const CabinLayout& cabin);

} // namespace content
