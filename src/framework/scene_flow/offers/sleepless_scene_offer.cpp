/*
 * Works through side effects: the queries and TryShow set the engine's sleep timeout, while
 * TryShow answers Skipped so that the transition goes on.
 */
#include "framework/scene_flow/offers/sleepless_scene_offer.hpp"

#include "engine/platform/screen.hpp"

namespace qtx {

void SleeplessSceneBaseOffer::SetNeverSleep(bool never) {
    engine::Screen::settings().sleepTimeout = never ? engine::ScreenSettings::neverSleep : sleepTimeout;
}

bool SleeplessSceneBaseOffer::IsEmpty() const {
    if (!IsNeverSleepScreen())
        return !hasScenes();
    // An empty offer is not listed, so the setting is made here, without waiting for a TryShow.
    SetNeverSleep(true);
    return true;
}

bool SleeplessSceneBaseOffer::IsValid() const {
    if (hasScenes())
        return true;
    SetNeverSleep(false);
    return false;
}

OfferReply SleeplessSceneBaseOffer::TryShow(const std::string& current_scene, const std::string& target_scene) {
    // A reload leaves the timeout alone.
    if (target_scene != current_scene)
        SetNeverSleep(IsNotSleep(target_scene));
    return OfferReply::Skipped;
}

bool SleeplessSceneBaseOffer::IsNotSleep(const std::string& target_scene) const {
    return ScenesList() && ScenesList()->contains(target_scene);
}

} // namespace qtx
