/*
 * Draws a map's minimap by looking straight down on its colliders, one ray for each pixel, and
 * packs the picture with the scales that the HUD needs. colorOf picks the colour mostly by the
 * name of the object hit, so the names that the map builders give are part of the contract.
 * addMinimapPreset registers only the maker.
 */
#include "content/maps/minimap_pictures.hpp"

#include "content/cars/driving_assets.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/image.hpp"
#include "engine/ui/graphics/sprite.hpp"
#include "game/hud/minimap.hpp"
#include "game/layers.hpp"

namespace content {

using namespace engine;

namespace {

constexpr int pixelsOnLongSide = 256;
constexpr float skyHeight = 2000; ///< Metres from which the map is looked at.

constexpr Color asphalt = Color::hex(0x3B4048);
constexpr Color gravel = Color::hex(0xB9A27E);
constexpr Color built = Color::hex(0xD4D6DA);
constexpr Color foliage = Color::hex(0x2F5A2A);
constexpr Color water = Color::hex(0x3C7EA6);
constexpr Vec3 light = {-0.45f, 0.8f, 0.4f}; ///< From the north-west, as maps are shaded.

Color colorOf(const RayHit& hit, const MinimapLook& look) {
    const std::string& name = hit.collider->object().name;
    if (name == "Terrain") {
        if (hit.point.y < look.waterLevel)
            return water;
        // Slopes run from 0.6 of the land's colour when turned from the light to 1.15 when facing
        // it. Level ground gets about 1.04, close to the colour asked for.
        const float shade = 0.6f + 0.55f * std::max(0.f, dot(hit.normal, normalized(light)));
        return look.land * shade;
    }
    if (name == "Tree")
        return foliage;
    // Compares for the very same material object, so a dirt road must use the shared one to be
    // drawn as gravel.
    if (name == "Road" || name == "Paving" || name == "Kerb")
        return hit.collider->material == groundMaterial(Ground::Dirt) ? gravel : asphalt;
    return built;
}

game::MinimapScenePreset drawPreset(const MinimapLook& look) {
    const Vec2 size = look.area.size();
    // The longer side gets 256 pixels. Michigan's 1500 m come to about 5.9 m a pixel.
    const float metresPerPixel = std::max(size.x, size.y) / pixelsOnLongSide;
    Image picture(ceilToInt(size.x / metresPerPixel), ceilToInt(size.y / metresPerPixel));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // The half aims at the pixel's middle. Row 0 is the area's lowest z.
            const Vec2 ground = look.area.min + (Vec2(x, y) + 0.5f) * metresPerPixel;
            const auto hit =
                Physics::raycast({{ground.x, skyHeight, ground.y}, -Axis::up}, 2 * skyHeight, game::layers::solidWorld);
            // A ray that meets nothing gives plain land, without shade.
            picture.at(x, y) = Color32::from(hit ? colorOf(*hit, look) : look.land);
        }

    const Vec2 middle = look.area.center();
    game::MinimapScenePreset preset;
    // Makes the sprite as large as MapSize below: 1500 m at 0.55 units a metre is 825 units wide,
    // at about 0.31 texels a unit.
    const float texelsPerUnit = static_cast<float>(picture.width) / (size.x * look.unitsPerMetre);
    preset.Sprite = Sprite::from(std::move(picture), texelsPerUnit);
    // The picture moves against the car, so that the car stays in the middle of the frame.
    preset.ScaleValMap = 1;
    preset.ScaleValMinimap = -look.unitsPerMetre;
    preset.MapOffset = {middle.x, 0, middle.y};
    preset.OverrideMapSize = true;
    preset.MapSize = size * look.unitsPerMetre;
    return preset;
}

} // namespace

void addMinimapPreset(const std::string& sceneName, const MinimapLook& look) {
    // The look is copied into the maker, which may run long after the caller's reference has
    // ended.
    Resources::add<game::MinimapScenePreset>(std::string(game::MinimapScenePreset::folder) + sceneName,
                                             [look] { return drawPreset(look); });
}

} // namespace content
