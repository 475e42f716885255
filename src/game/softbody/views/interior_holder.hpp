#pragma once

#include "engine/core/object.hpp"

namespace engine {
class Renderer;
}

namespace game {

/// Marks the x-ray model of one axle's suspension.
class suspensionModel final : public engine::Component {};

/// What the x-ray view shows of the car. The picture spreads towards the camera as it comes, and draws back as it goes.
class interiorHolder final : public engine::Component {
public:
    static inline engine::Ref<interiorHolder> instance;

    std::vector<engine::Ref<engine::Renderer>> meshRenderers;
    std::vector<engine::Ref<engine::Object>> suspensions; ///< Found at start: the front one, then the rear.
    float speedShowXRay = 10;                             ///< m/s.
    bool isXRay = false;
    float xRayDistVal = hiddenDistance; ///< Metres from the camera at which the picture begins.

    void clickShow();
    void clickHide() { isXRay = false; }
    void show() { enableRenderers(true); }
    void hide() { enableRenderers(false); }
    void AddRend(engine::Renderer& renderer);
    void enableSuspensionParts() { showSuspensions(true); }
    void disableSuspensionParts() { showSuspensions(false); }
    void repair() { enableSuspensionParts(); }

private:
    static constexpr float hiddenDistance = 10;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void enableRenderers(bool enabled);
    /// The fuel tank's label shows while the x-ray picture does.
    static void showFuelLabel(bool shown);
    void showSuspensions(bool shown);
};

} // namespace game
