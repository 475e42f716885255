/*
 * Registers a prefab for the cover of scene transitions and defines the boot scene. The cover is a
 * full-screen root that starts transparent, with a hidden wipe and a hidden loading display inside
 * it. The boot scene holds a camera that shows nothing but the cover's colour, and a loader that
 * is handed that camera's object.
 */
#include "content/screens/fade_screen.hpp"

#include "content/screens/widgets.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/camera.hpp"
#include "framework/scene_flow/loading_progress.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"
#include "framework/scene_flow/service_fade.hpp"
#include "game/state/bootstrap.hpp"

namespace content {

using namespace engine;

namespace {

constexpr Color coverColor = Color::hex(0x0E121A);

/// It has no words to translate: it is on show before the first language table has arrived.
void addLoadingDisplay(const Box& cover) {
    constexpr float width = 352;
    const Box display = cover.column(Theme::gap).named("Loading").at(Anchor::Center).width(width).hidden();
    display.text("DENT<color=#" + Theme::accent.toHex() + ">WORKS</color>", {Typeface::Display, 56, Anchor::Center})
        ->setWraps(false);
    const auto bar = display.progressBar().height(Theme::small);
    bar.object().require<Graphic>().setColor(Theme::raised);
    bar->object().add<qtx::LoadingIndicator>();
    display.note("").align(Anchor::Center).height(Theme::margin).add<qtx::LoadingPercent>();
}

void buildFadeScreen(Object& root) {
    root.add<RectTransform>().stretch();
    // The plate below fills the whole root, so this zero alpha is what keeps a newly built cover
    // from showing.
    root.add<CanvasGroup>().setAlpha(0);
    root.add<SpriteImage>(nullptr, coverColor);

    const Box cover = inside(root);
    const auto wipe = cover.image(nullptr, coverColor).named("Wipe").fill().hidden();
    wipe->setFillMethod(FillMethod::FromLeft);
    wipe->takesPointers = true;
    addLoadingDisplay(cover);
    // Added last, once the wipe and the loading display exist under the root.
    root.add<qtx::ServiceFade>();
}

} // namespace

void registerFadeScreen() {
    Resources::addPrefab(std::string(qtx::ServiceFade::prefab_path), buildFadeScreen);
}

void registerInitScene() {
    Scene::define(std::string(qtx::SceneLoaderBase::zero_scene), [] {
        Object& eye = Object::create("Camera");
        eye.tag = Camera::mainTag;
        Camera& camera = eye.add<Camera>();
        camera.clear = Camera::Clear::SolidColor;
        camera.background = coverColor;
        // With no layer in its mask the camera draws no objects, which leaves the background
        // colour alone.
        camera.cullingMask = 0;
        Object::create("Loader").add<game::LoaderActivator>()._loaderRoot = eye;
    });
}

} // namespace content
