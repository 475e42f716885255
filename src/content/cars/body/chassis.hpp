#pragma once

#include "content/cars/body/skin.hpp"
#include "content/meshes/mesh_builder.hpp"

namespace content {

/// What lies under the panels, in the car's space and with `Surface` values for slots. It is sized to the skin, so
/// that any body gets a floor, walls and an engine that fit.
class Chassis {
public:
    Chassis(const CarRecord& car, const BodySkin& skin, CarDetail detail);

    /// The right half of the floor, the wheel wells, the bulkheads and the engine bay.
    MeshBuilder structure() const;
    MeshBuilder engineBlock() const;
    MeshBuilder radiator() const;
    MeshBuilder fuelTank() const;

    float floorY() const { return floorY_; }
    float firewallZ() const { return firewallZ_; }

private:
    MeshBuilder floor() const;
    MeshBuilder underside() const;
    MeshBuilder wheelWell(float axle) const;
    MeshBuilder bulkhead(float z) const;
    MeshBuilder parcelShelf() const;
    MeshBuilder engineBay() const;
    MeshBuilder bootTub() const;
    MeshBuilder loadBed() const;
    MeshBuilder doorPillar() const;
    MeshBuilder crashBeam(BodyView end) const;
    /// A two-sided sheet over `rows` lines, each of which runs straight between the two points that `ends` gives.
    MeshBuilder sheetMetal(int rows,
                           engine::FunctionRef<std::pair<engine::Vec3, engine::Vec3>(float share)> ends) const;
    int rowsFor(float length) const;
    float roomUnderHood(float z) const;

    const CarRecord& car_;
    const BodySkin& skin_;
    bool full_;
    float floorY_;
    float wellX_; ///< Of the inner walls of the wheel wells.
    float firewallZ_;
    float radiatorZ_;
};

} // namespace content
