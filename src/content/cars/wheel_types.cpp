/*
 * Registers what the game loads by path for wheels: the data of each tyre style with all rims, a
 * deformable tyre for each style, and the message for each burst wheel. Registration only stores
 * builders, which call the mesh and material makers when a resource is wanted. The numbers in the
 * paths are indices into the style tables and the order of the four wheels.
 */
#include "content/cars/appearance_assets.hpp"
#include "content/cars/car_materials.hpp"
#include "content/cars/made_once.hpp"
#include "content/cars/wheels.hpp"
#include "content/screens/widgets.hpp"
#include "content/textures/painter.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/damage/appearance/appearance_assets.hpp"
#include "game/damage/appearance/tire_deformation.hpp"
#include "game/layers.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"

namespace content {
namespace {

using namespace engine;
using namespace game;

/// The deeper a rim is dished, the less light reaches its middle.
std::shared_ptr<Texture> rimShading(int style) {
    return madeOnce(style, [&] {
        constexpr float shadePerMetre = 4;
        // A dish of 0.045 gives 1 - 0.18 = 0.82 in the middle; from 0.075 on, the floor of 0.7
        // holds. The picture relies on the rim's texture coordinates having the hub at (0.5, 0.5).
        const float middle = std::max(0.7f, 1 - rimStyles()[style].dish * shadePerMetre);
        return std::make_shared<Texture>(shadedImage(32, 32, [&](Vec2 uv) {
            const float light = smoothStep(middle, 1, inverseLerp(0.08f, 0.4f, distance(uv, Vec2(0.5f))));
            return Color{light, light, light};
        }));
    });
}

WheelsTypeData makeWheelType(int tyre) {
    WheelsTypeData type;
    type.Rubbers = {tyreMesh(tyre)};
    type.RubberMaterial = tyreMaterial(tyre);
    // The axle lies along x, so a rim keeps its width and only its radius follows the tyre.
    type.RimsLocalScale = {1, Vec2(tyreStyles()[tyre].rimScale)};
    // Rims and shading are added in pairs, so one index finds both.
    for (int rim = 0; rim < std::ssize(rimStyles()); ++rim) {
        type.Rims.push_back(rimMesh(rim));
        type.AoTextures.push_back(rimShading(rim));
    }
    return type;
}

// Reads GameContext::Instance and its CarsData, so both must be set before this prefab is built,
// though not when it is registered. The copied rubber is kept per tyre style, so the wheels of one
// car share it.
void buildSoftTyre(Object& root, int tyre) {
    root.setLayer(layers::car);
    // The player's tyres get wet and dirty, so they do not share their rubber with other cars.
    const MaterialPtr rubber = madeOnce(tyre, [&] { return tyreMaterial(tyre)->copy(); });
    auto& soft = root.add<TireDeformation>();
    soft.m_tireInflated = 1;
    soft.rubberRend = addMesh(root.addChild("rubber"), tyreMesh(tyre), rubber);
    soft.xrayMat = GameContext::Instance->CarsData->suspensionMat;
}

// Wheels count front left, front right, rear left, rear right from 0; at() throws for any other
// number. The message removes itself, plate and all, once its time is up.
void buildBurstMessage(Object& root, int wheel) {
    static const std::array<Words, 4> messages{{{"Hud/BurstFrontLeft", "Front left tyre burst"},
                                                {"Hud/BurstFrontRight", "Front right tyre burst"},
                                                {"Hud/BurstRearLeft", "Rear left tyre burst"},
                                                {"Hud/BurstRearRight", "Rear right tyre burst"}}};
    constexpr float shownFor = 3; // s
    // Each takes a line of its own among the HUD's messages, for they often burst together.
    const Box plate = becoming(root).hudPlate("Burst tyre");
    plate.icon("warning", Theme::iconSize, Theme::danger);
    plate.text(messages.at(wheel), {Typeface::Bold, 24, Anchor::Center, false});
    root.destroy(shownFor);
}

} // namespace

void registerWheelTypes() {
    for (int tyre = 0; tyre < std::ssize(tyreStyles()); ++tyre) {
        Resources::add<WheelsTypeData>(WheelsTypeData::path(tyre), [tyre] { return makeWheelType(tyre); });
        Resources::addPrefab(TireDeformation::path(tyre), [tyre](Object& root) { buildSoftTyre(root, tyre); });
    }
    for (int wheel = 0; wheel < 4; ++wheel)
        Resources::addPrefab(TireDeformation::burstMessagePath(wheel),
                             [wheel](Object& root) { buildBurstMessage(root, wheel); });
}

} // namespace content
