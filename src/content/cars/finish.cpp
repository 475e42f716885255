/*
 * Turns a finish into a surface slot and a vertex colour, and stamps both onto a shape. Where a
 * case names only a surface, the colour stays white.
 */
#include "content/cars/finish.hpp"

#include "content/meshes/mesh_builder.hpp"

namespace content {

MeshBuilder Coat::operator()(MeshBuilder shape) const {
    shape.slot(static_cast<int>(surface)).tint(color);
    return shape;
}

Coat coatOf(Finish finish) {
    switch (finish) {
    case Finish::Paint:
        return {Surface::Paint};
    case Finish::Glass:
        return {Surface::SideGlass};
    case Finish::Black:
        return gloss(0x0B0C0E);
    // A hole still gets a coat, the same dark matte as plastic.
    case Finish::Open:
    case Finish::Plastic:
        return matte(0x202124);
    case Finish::Chrome:
        return metal(0xE8EAEE);
    case Finish::Steel:
        return metal(0x7C8087);
    case Finish::Grille:
        return {Surface::Grille};
    case Finish::Headlamp:
        return metal(0x24272C);
    case Finish::Light:
        return {Surface::Light};
    case Finish::BrakeLight:
        return {Surface::BrakeLight};
    case Finish::RedLens:
        return gloss(0x4A060A);
    case Finish::AmberLens:
        return gloss(0xF08A14);
    case Finish::WhiteLens:
        return gloss(0xC9CDD2);
    }
    // Only a value outside the enumerators gets here, and it becomes matte white.
    return {};
}

} // namespace content
