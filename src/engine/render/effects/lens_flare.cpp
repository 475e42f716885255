/*
 * Draws a single quad that faces the camera at the lamp's place, or nothing if brightness,
 * strength or colour leaves no light.
 */
#include "engine/render/effects/lens_flare.hpp"

#include "engine/core/transform.hpp"
#include "engine/render/effects/effect_materials.hpp"

namespace engine {

void LensFlare::onCreate() {
    if (materials().empty())
        setMaterial(engineSystem<EffectMaterials>().glare);
}

Bounds LensFlare::bounds() const {
    return Bounds::fromCenter(transform().drawnPose().position, Vec3(size * std::max(brightness, 0.f)));
}

Renderer::Geometry LensFlare::geometry(const View& view) {
    constexpr float fullBeamCosine = 0.6f;
    const Pose lamp = transform().drawnPose();
    const Vec3 facing = towardsEye(view, lamp.position);
    // Nothing at 90 degrees or more off the beam, and full strength from a cosine of 0.6, about 53
    // degrees.
    const float strength = beams ? smoothStep(0, 1, dot(lamp.rotation * Axis::forward, facing) / fullBeamCosine) : 1;
    if (brightness * strength * std::max({color.r, color.g, color.b}) <= 0)
        return {};
    // Where the view spans 100 m, a screenSize of 0.02 asks for 2 m, which beats a size of 0.8.
    const float radius = brightness * std::max(size, screenSize * viewHeightAt(view, lamp.position)) / 2;
    mesh_.clear();
    mesh_.addQuad(quadAround(lamp.position + facing * clearance, view.right() * radius, view.up() * radius),
                  color.withAlpha(strength));
    return {mesh_.finish()};
}

} // namespace engine
