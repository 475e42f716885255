#pragma once

#include "engine/core/object.hpp"

namespace content {

struct CarModel;

/// A bot car, at the origin, made from a car's traffic model. Its brain drives it through the
/// `WheelColliderCarController` on the root:
///
///     root                  rigid body, drive, soft damage, hit points, bot manager, views
///       "COM"               the centre of mass
///       "Body Collider"     its one solid collider, round the body, the bumpers and the hood
///       "body"              the skinned body with its nodes; "glass" bends with it
///       "hood", "frontBumper", "backBumper"
///                           parts on hinges, each skinned on nodes of its own, that a hard hit tears off
///       "Wheel Models"      front left, front right, rear left, rear right
///       "Wheel Colliders"   in the same order, each with the tyre's upper half as a collider that is on only
///                           against a surface that faces the wheel's side
///
/// With `afar`, the car's distant model, each part and the glass are drawn from it beyond some tens of metres, bent
/// by the same nodes and with the same materials.
void buildBotCar(engine::Object& root, const CarModel& model, const CarModel* afar = nullptr);
/// From the traffic and distant models of the car with that id.
void buildBotCar(engine::Object& root, int id);

/// The resource "bots/car" + id, for each car that has a record.
void registerBotCars();

} // namespace content
