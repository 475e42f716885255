/*
 * Swaps or dims what is drawn as the viewer moves off. The flare and level components look up the
 * main camera once and do nothing without it, while the map component is handed its camera and
 * places its pieces each frame.
 */
#include "game/cameras/helpers/by_distance.hpp"

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/lens_flare.hpp"
#include "engine/render/lod_group.hpp"

namespace game {

using namespace engine;

void LensFlareReduceBrightByDistance::onStart() {
    if (!lensFlare)
        lensFlare = object().get<LensFlare>();
    if (const Camera* main = Camera::main())
        cameraTransform = main->transform();
    else
        Log::error("No Main Camera found in the scene!");
}

void LensFlareReduceBrightByDistance::onUpdate() {
    // With the default values, 64 m is half of 128 m and gives a brightness of 2.0.
    if (lensFlare && cameraTransform)
        lensFlare->brightness = lerp(maxBrightness, minBrightness,
                                     distance(transform().position(), cameraTransform->position()) / maxDistance);
}

void LODManager::onCreate() {
    if (const Camera* main = Camera::main())
        _camera = main->transform();
}

void LODManager::UpdateLOD() {
    if (!_camera)
        return;
    const float gap = distance(_camera->position(), transform_position->position());
    // With the default distances, 50 m forces N + 1, and exactly 30 m still gives N.
    lodGroup->forcedLevel = N + (gap > lod2Dist ? 2 : gap > lod1Dist ? 1 : 0);
}

void MapLODs::onUpdate() {
    const auto show = [this](Transform& version, bool shown) {
        constexpr Vec3 underground{0, -10000, 0};
        const Vec3 place = shown ? Vec3(0) : underground;
        local ? version.setLocalPosition(place) : version.setPosition(place);
    };
    high.resize(HighLODs.size());
    for (std::size_t i = 0; i < HighLODs.size(); ++i) {
        // HighLODs sets the count; `at` throws if either of the other lists is shorter.
        high[i] = distance(cam->position(), poses.at(i)->position()) < minDist;
        show(*HighLODs[i], high[i]);
        show(*LowLODs.at(i), !high[i]);
    }
}

} // namespace game
