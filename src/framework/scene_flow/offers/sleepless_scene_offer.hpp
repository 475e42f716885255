#pragma once

#include "framework/scene_flow/offers/scene_offer.hpp"

namespace qtx {

/// Keeps the screen awake in the scenes of its list, and lets it sleep in the others. It never holds a transition up.
class SleeplessSceneBaseOffer : public ISceneOffer {
public:
    static constexpr int sleepTimeout = 60; ///< Idle seconds.

    static void SetNeverSleep(bool never);
    static void SetSleepTimeout(bool never) { SetNeverSleep(never); }

    bool IsEmpty() const override;
    bool IsValid() const override;
    int priority() const override { return 80; }
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
    bool CanBeShown(const std::string&, const std::string&) const override { return false; }
    std::string OfferScene() const override { return {}; }
    int type() const override { return plainType; }

protected:
    /// True keeps the screen awake for the whole run.
    virtual bool IsNeverSleepScreen() const { return false; }
    virtual bool IsNotSleep(const std::string& target_scene) const;

private:
    bool hasScenes() const { return ScenesList() && !ScenesList()->empty(); }
};

class SleeplessSceneOffer : public SleeplessSceneBaseOffer {
public:
    SceneSet slepless_scenes;

    const SceneSet* ScenesList() const override { return &slepless_scenes; }
};

} // namespace qtx
