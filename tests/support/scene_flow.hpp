#pragma once

#include "content/project_settings.hpp"
#include "content/screens/fade_screen.hpp"
#include "content/screens/service_panels.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"
#include "framework/scene_flow/service_fade.hpp"
#include "framework/services/qtx_settings.hpp"
#include "support/world.hpp"

namespace support {

/// The real settings, fade and boot scene, with the empty scenes "MainMenu", "Arena" and "RateMeScene" to go to.
class SceneFlow : public testing::Test {
protected:
    SceneFlow() {
        content::registerProjectSettings();
        engine::Resources::load<qtx::QTXSettingsData>(qtx::QTXSettings::resourcePath)->first_scene_name = "MainMenu";
        content::registerInitScene();
        content::registerFadeScreen();
        content::registerServicePanels();
        for (const char* name : {"MainMenu", "Arena", "RateMeScene"})
            engine::Scene::define(name, [] {});
    }

    static std::string scene() { return engine::Scene::active().name(); }
    static engine::Object& cover() { return qtx::ServiceFade::Instance()->object(); }
    static float coverAlpha() { return cover().require<engine::CanvasGroup>().alpha(); }

    /// Runs to the end of the running transition, when the screen begins to clear.
    [[nodiscard]] bool arrive() {
        return world.runUntil([] { return !qtx::SceneLoaderBase::IsLoadingLevel(); });
    }
    /// The scene that a transition to `target` ends in.
    std::string travel(const std::string& target) {
        qtx::SceneLoaderBase::SwitchToScene(target);
        return arrive() ? scene() : "stuck";
    }

    World world;
};

} // namespace support
