#pragma once

#include "engine/math/color.hpp"

#include <memory>

namespace engine {
class Material;
}

namespace content {

/// What scenery is made of, as the slots of a `MeshBuilder`. Vertex colours tint them, so a whole map needs only these
/// few materials and can be drawn in few batches.
struct Stuff {
    enum Slot {
        Paint,
        Matte,
        Foliage,
        Concrete,
        Cladding, ///< Ribbed sheet.
        Steel,
        Glazing,
        Hazard, ///< Yellow and black stripes.
        Stone,
        // These lie on the ground, each over those before it. The first four take no tint.
        Gravel,
        Slabs,
        Asphalt,
        Lawn,
        Marking,
        Count,
    };
};

std::shared_ptr<engine::Material> sceneryMaterial(int slot);

/// The colours that the kit's things share.
struct Livery {
    static constexpr engine::Color white = engine::Color::hex(0xF1F1EC);
    static constexpr engine::Color orange = engine::Color::hex(0xFF7A1A);
    static constexpr engine::Color yellow = engine::Color::hex(0xFFC61F);
    static constexpr engine::Color red = engine::Color::hex(0xD63A2E);
    static constexpr engine::Color blue = engine::Color::hex(0x2268B5);
    static constexpr engine::Color teal = engine::Color::hex(0x1F948C);
    static constexpr engine::Color navy = engine::Color::hex(0x1D2A3D);
    static constexpr engine::Color grey = engine::Color::hex(0x8D959E);
    static constexpr engine::Color black = engine::Color::hex(0x222428);
};

/// The four grounds of a terrain.
struct GroundPalette {
    engine::Color grass = engine::Color::hex(0x5C8540);
    engine::Color meadow = engine::Color::hex(0x8A9650);
    engine::Color dirt = engine::Color::hex(0x9A7F5B);
    engine::Color rock = engine::Color::hex(0x787772);
};

/// Grass, with meadow, dirt and rock over it by the vertices' red, green and blue.
std::shared_ptr<engine::Material> terrainMaterial(const GroundPalette& palette);

} // namespace content
