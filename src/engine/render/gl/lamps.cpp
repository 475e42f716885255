/*
 * Picks the point and spot lights that matter to one view and hands them to the shaders. `gather`
 * must run first, as it rebuilds the list, strongest first. `shiningOn` then describes a surface's
 * lamps as a mask of indices into that list, `roomFor` turns the mask into the lamp count of a
 * shader variant, and `send` uploads the values. A mask loses its meaning at the next `gather`.
 */
#include "engine/render/gl/lamps.hpp"

#include "engine/render/light.hpp"
#include "engine/render/render_lists.hpp"

#include <bit>

namespace engine::gl {
namespace {

constexpr std::size_t maxLamps = 32;
constexpr float fullBrightShare = 0.55f; ///< Of a spot's angle; beyond it the light fades to the edge.
constexpr float lampBrightness = 1.5f;

/// The box round a cone that ends in a piece of a sphere.
Bounds reachOfSpot(const Pose& pose, float range, float halfAngle) {
    const float radius = range * std::sin(std::min(halfAngle, pi / 2));
    return Bounds{{-radius, -radius, 0}, {radius, radius, range}}.transformed(pose.matrix());
}

} // namespace

void Lamps::gather(const View& view) {
    limit_ = clampInt(Quality::current().pixelLights, 1, Quality::maxPixelLights);
    lamps_.clear();
    for (const Light* light : engineSystem<RenderLists>().lights) {
        const Vec3 color = Vec3(light->color.toLinear()) * light->intensity * lampBrightness;
        if (light->type == Light::Type::Sun || !(maxComponent(color) > 0 && light->range > 0))
            continue;
        const Pose pose = light->transform().drawnPose();
        Lamp lamp{.values = {{pose.position, 1 / square(light->range)}, {color, 1}, {}},
                  .reach = Bounds{pose.position, pose.position}.grown(light->range),
                  .layers = light->cullingMask,
                  .strength = maxComponent(color) * light->range / (1 + distance(pose.position, view.position()))};
        if (light->type == Light::Type::Spot) {
            const float halfAngle = clamp(light->spotAngle, 1, 179) * degToRad / 2;
            // Makes the cone's brightness 0 at its edge and 1 at 0.55 of the half angle. For a 60
            // degree spot the cosines are 0.866 at 30 degrees and 0.959 at 16.5, so the steepness
            // is about 10.8 and color.w about -9.3.
            const float steepness = 1 / (std::cos(halfAngle * fullBrightShare) - std::cos(halfAngle));
            lamp.values.heading = Vec4(pose.rotation * Axis::forward * steepness, 0);
            lamp.values.color.w = -std::cos(halfAngle) * steepness;
            lamp.reach = reachOfSpot(pose, light->range, halfAngle);
        }
        // A strength that is not a number would break the ordering that the sort relies on.
        if (std::isfinite(lamp.strength) && view.frustum.touches(lamp.reach))
            lamps_.push_back(lamp);
    }
    std::ranges::stable_sort(lamps_, std::greater(), &Lamp::strength);
    // A set has 32 bits, one for each index.
    lamps_.resize(std::min(lamps_.size(), maxLamps));
}

std::uint32_t Lamps::shiningOn(const Bounds& bounds, int layer) const {
    std::uint32_t set = 0;
    for (std::size_t i = 0; i < lamps_.size() && std::popcount(set) < limit_; ++i)
        if ((lamps_[i].layers & layerMask(layer)) && lamps_[i].reach.intersects(bounds))
            set |= 1u << i;
    return set;
}

std::uint8_t Lamps::roomFor(std::uint32_t set) {
    const int count = std::popcount(set);
    return count <= 2 ? count : Quality::maxPixelLights;
}

void Lamps::send(std::uint32_t set, const Program& program) const {
    // Places that the set does not fill stay zero, and so black. The set 0b10110 fills three, with
    // lamps 1, 2 and 4.
    std::array<Values, Quality::maxPixelLights> chosen{};
    const int room = roomFor(set);
    for (int i = 0; set != 0; set &= set - 1)
        chosen[i++] = lamps_[std::countr_zero(set)].values;
    glUniform4fv(program.lamps, room * sizeof(Values) / sizeof(Vec4), &chosen[0].position.x);
}

} // namespace engine::gl
