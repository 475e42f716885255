#pragma once

#include "engine/math/color.hpp"
#include "engine/text/enum_names.hpp"

#include <array>

namespace content {

class MeshBuilder;

/// The materials of a car. The parts of a model keep their slots in this order.
enum class Surface {
    Paint,
    SideGlass, ///< All glass but the windscreen.
    Windscreen,
    BrakeLight,
    Matte, ///< This and the next two take their colour from the vertices.
    Gloss,
    Metal,
    Grille,
    Light,
    Instruments,
    Plate,
    Count
};

/// What a designer covers a patch of the body with.
enum class Finish {
    Paint,
    Glass,
    Open, ///< A hole.
    Black,
    Plastic,
    Chrome,
    Steel,
    Grille,
    Headlamp, ///< A dark housing.
    Light,
    BrakeLight,
    RedLens,
    AmberLens,
    WhiteLens,
};

constexpr auto enumNames(Finish) {
    using enum Finish;
    return std::to_array<engine::EnumName<Finish>>({{Paint, "paint"},
                                                    {Glass, "glass"},
                                                    {Open, "open"},
                                                    {Black, "black"},
                                                    {Plastic, "plastic"},
                                                    {Chrome, "chrome"},
                                                    {Steel, "steel"},
                                                    {Grille, "grille"},
                                                    {Headlamp, "headlamp"},
                                                    {Light, "light"},
                                                    {BrakeLight, "brakeLight"},
                                                    {RedLens, "redLens"},
                                                    {AmberLens, "amberLens"},
                                                    {WhiteLens, "whiteLens"}});
}

/// A surface and the vertex colour to go with it.
struct Coat {
    Surface surface = Surface::Matte;
    engine::Color color = engine::Color::white;

    /// The shape in this coat. Until a part is finished, its slots are `Surface` values.
    MeshBuilder operator()(MeshBuilder shape) const;
};

Coat coatOf(Finish finish);

constexpr Coat matte(std::uint32_t rgb) {
    return {Surface::Matte, engine::Color::hex(rgb)};
}
constexpr Coat gloss(std::uint32_t rgb) {
    return {Surface::Gloss, engine::Color::hex(rgb)};
}
constexpr Coat metal(std::uint32_t rgb) {
    return {Surface::Metal, engine::Color::hex(rgb)};
}

} // namespace content
