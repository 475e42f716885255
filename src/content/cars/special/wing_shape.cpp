#include "content/cars/special/wing_shape.hpp"

#include "content/cars/special/tank_shapes.hpp"
#include "content/meshes/shapes.hpp"

namespace content {

using namespace engine;

MeshBuilder wingShape(const WingLayout& wing, float rootX) {
    constexpr float sweep = 0.45f;     // Of the chord, by which the tip lies behind the root.
    constexpr float taper = 0.55f;     // The tip's chord against the root's.
    constexpr float thickness = 0.05f; // m at the root.
    const float front = wing.z + wing.chord / 2;
    const float tipFront = front - wing.chord * sweep;
    // In x and y of the extrusion: span outwards and chord forwards, anticlockwise.
    const Outline plan{
        {0, front}, {0, front - wing.chord}, {wing.span, tipFront - wing.chord * taper}, {wing.span, tipFront}};
    MeshBuilder shape = extrusion(rounded(plan, 0.04f, 3, Ends::Closed), thickness, 30)
                            .turn({90, 0, 0})
                            .move({rootX - 0.02f, wing.height + thickness / 2, 0})
                            .slot(static_cast<int>(Surface::Paint));
    // A fin at the tip, and the lamps that mark the wing's edge.
    shape.add(roundedBox({0.03f, 0.22f, wing.chord * taper * 0.8f}, 0.012f)
                  .move({rootX + wing.span - 0.015f, wing.height + 0.11f, tipFront - wing.chord * taper * 0.5f})
                  .slot(static_cast<int>(Surface::Paint)));
    shape.add(sphere(0.025f, 8)
                  .move({rootX + wing.span, wing.height + thickness / 2, tipFront - 0.03f})
                  .slot(static_cast<int>(Surface::Light)));
    return pinPaintUvs(shape);
}

} // namespace content
