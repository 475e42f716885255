#pragma once

#include "engine/core/component.hpp"

#include <vector>

namespace engine {
class LensFlare;
class LodGroup;
} // namespace engine

// Components that change what is drawn with the camera's distance.

namespace game {

/// Dims a flare as the main camera draws away.
class LensFlareReduceBrightByDistance : public engine::Component {
public:
    engine::Ref<engine::LensFlare> lensFlare; ///< Its object's own, unless set.
    float maxDistance = 128;                  ///< Metres at which it is dimmest.
    float minBrightness = 1.6f;
    float maxBrightness = 2.4f;

private:
    void onStart() override;
    void onUpdate() override;

    engine::Ref<engine::Transform> cameraTransform;
};

/// Picks one of three levels of detail now and then, by the main camera's distance from a place.
class LODManager : public engine::Component {
public:
    engine::Ref<engine::LodGroup> lodGroup;
    engine::Ref<engine::Transform> transform_position; ///< That place.
    float updateInterval = 1;                          ///< Seconds.
    float lod1Dist = 30;                               ///< Metres beyond which the second level is shown.
    float lod2Dist = 99;                               ///< Likewise the third.
    int N = 0;                                         ///< The first of the three.

    void UpdateLOD();

private:
    void onCreate() override;
    void onStart() override { callEvery(updateInterval, &LODManager::UpdateLOD); }

    engine::Ref<engine::Transform> _camera;
};

/// Shows each piece of a map either fine or coarse, by keeping the other version far underground.
class MapLODs : public engine::Component {
public:
    engine::Ref<engine::Transform> cam;
    // One of each for every piece.
    std::vector<engine::Ref<engine::Transform>> HighLODs;
    std::vector<engine::Ref<engine::Transform>> LowLODs;
    std::vector<engine::Ref<engine::Transform>> poses; ///< Where it is measured from.
    std::vector<bool> high;                            ///< Whether it is shown fine now.
    float minDist = 0;                                 ///< Metres within which it is.
    bool local = false;                                ///< A shown version is at its parent's origin, not the world's.

private:
    void onUpdate() override;
};

} // namespace game
