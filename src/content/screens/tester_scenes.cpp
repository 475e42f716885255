/*
 * Defines three scenes for testers and puts the controls that open them into the hidden menu. The
 * menu's buttons load a scene by the same name constant under which its builder is registered, and
 * two of the builders come from the tool benches. The window test hands its controller three
 * prefabs, whose functions fill the root object that they are given. The crash panel stands apart
 * from the scenes: it is found by its object's name, and whether that object exists is the only
 * record of its being on.
 */
#include "content/screens/tester_scenes.hpp"

#include "content/screens/results/car_picture.hpp"
#include "content/screens/tool_benches.hpp"
#include "content/screens/widgets.hpp"
#include "engine/audio/listener.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "framework/dialogs/canvas_constructor.hpp"
#include "framework/hidden/hidden_menu_extension.hpp"
#include "framework/scene_flow/go_to_scene_button.hpp"
#include "game/environment/scene_scripts.hpp"
#include "game/menus/windows/window_system_test_controller.hpp"
#include "game/services/crash_test_panel.hpp"

namespace content {
namespace {

using namespace engine;

// Above the hub, which a fullscreen window replaces, and below the controller's overlay.
constexpr int windowOrder = 1;
// Higher than windowOrder, so that the offer lies over whichever window is open.
constexpr int popupOrder = 2;
constexpr int garageCars = 4;
// It covers 20 to 340 across and 130 to 550 down.
const Rect crashTestArea = Rect::fromSize({20, 130}, {320, 420}); // Pixels from the top left, under the logo.

// Shared by the menu and the garage; it returns the column, to which each adds its own controls
// below the title and note.
Box fullscreenWindow(Object& root, const Words& title, const Words& note) {
    const Box area = screen(root, windowOrder);
    // The background belongs to the root and not to the area. It is made after the area, so it has
    // to be moved to the front of the siblings to lie behind the content.
    inside(root).image({}, Theme::panel).named("Background").fill()->transform().setAsFirstSibling();
    const Box column = area.column().inset(Anchor::Center, 0).width(880);
    column.title(title);
    column.note(note);
    return column;
}

Prefab menuWindow() {
    return {"Menu", [](Object& root) {
                const Box column = fullscreenWindow(root, {"Tester/WindowMenu", "Menu"},
                                                    {"Tester/WindowMenuNote", "A fullscreen window"});
                // A slider that a canvas-size test starts from zero; it sizes nothing yet.
                auto& size = column.add<game::changeCanvasSize>();
                size.slider = *column.setting({"Tester/CanvasSize", "Canvas size"}, "aspect_ratio").slider().grow();
                // The slider field has to be set by now, as the handler is added through it. The
                // new value is ignored here; change() is called without it.
                size.slider->changed.add(&size, [&size](float) { size.change(); });
                auto& back = column.primaryButton({"Menu/MainMenu", "Main menu"}, "home").add<qtx::GoToSceneButton>();
                back.target = qtx::Scenes::MainMenu;
                back.resetGameMode = true;
            }};
}

Prefab garageWindow() {
    return {"Garage", [](Object& root) {
                const Box column = fullscreenWindow(root, {"Garage/Title", "Garage"},
                                                    {"Tester/WindowGarageNote", "Another fullscreen window"});
                const Box cars = column.row();
                // Captions count from 1 and car ids from 0, so tile "#1" shows car 0 and tile "#4"
                // shows car 3.
                for (int car = 0; car < garageCars; ++car) {
                    const auto tile = cars.tile(fmt::format("#{}", car + 1), {}, {200, 140});
                    auto& picture = tile.add<CarPicture>();
                    // The tile's own image is found by its name, "Picture", and handed to the
                    // component that is to fill it.
                    picture.image = tile.part<SpriteImage>("Picture");
                    picture.carId = car;
                }
            }};
}

Prefab offerWindow() {
    return {"Offer", [](Object& root) {
                const DialogFrame frame = screen(root, popupOrder).dialog({"Tester/WindowOffer", "Special offer"});
                // With the frame's close button hidden, closing is left to the buttons that the
                // note names.
                frame.close.hidden();
                frame.body.note({"Tester/WindowOfferNote", "A popup: Home or Close Offer shuts it."});
            }};
}

void buildWindowTest() {
    Object& eye = Object::create("Camera");
    eye.add<AudioListener>();
    auto& camera = eye.add<Camera>();
    camera.clear = Camera::Clear::SolidColor;
    // The panel colour has an alpha of 0.94, so it is made opaque before it serves as a clear
    // colour.
    camera.background = Theme::panel.withAlpha(1);

    auto& controller = Object::create("Window system test").add<game::WindowSystemTestController>();
    controller._menuPrefab = menuWindow();
    controller._garagePrefab = garageWindow();
    controller._offerPrefab = offerWindow();
}

// The labels are only what the tester reads. The scene is found by its constant, so a label can
// change freely, while a constant has to be one that registerTesterScenes defines.
void addTesterSceneButtons(RectTransform& row) {
    qtx::CanvasConstructor::AddButton(row, "Window test", [] { Scene::load(std::string(windowTestSceneName)); });
    qtx::CanvasConstructor::AddButton(row, "Reward list", [] { Scene::load(std::string(rewardListTestSceneName)); });
    qtx::CanvasConstructor::AddButton(row, "Debug tools", [] { Scene::load(std::string(debugToolsTestSceneName)); });
}

/// The panel that tries out crash reporting, in the top left corner of the screen through every scene until it is
/// switched off. "Force Crash" ends the game.
void showCrashTestPanel(bool on) {
    // An earlier panel is taken down whether the switch goes on or off, so that switching on twice
    // does not leave two panels under one name.
    if (Object* shown = Object::findByName(crashTestPanelName))
        shown->destroy();
    if (!on)
        return;
    // The component is made inside the lambda but finished after it, so a pointer carries it out.
    game::CrashlyticsTest* panel = nullptr;
    assemble([&] {
        Object& holder = Object::create(std::string(crashTestPanelName));
        holder.keepAcrossScenes();
        panel = &holder.add<game::CrashlyticsTest>();
    });
    // The actions are matched by position, so their order has to follow that of Actions.
    panel->_gui.emplace(game::CrashlyticsTestGui::Actions{std::make_shared<game::CrashlyticsForceCrashAction>(),
                                                          std::make_shared<game::CrashlyticsThrowExceptionAction>(),
                                                          std::make_shared<game::CrashlyticsLogExceptionAction>(),
                                                          std::make_shared<game::CrashlyticsSetCustomKeyAction>(),
                                                          std::make_shared<game::CrashlyticsLogMessageAction>(),
                                                          std::make_shared<game::CrashlyticsSetUserIdAction>()},
                        crashTestArea);
    // Enabled last, when the panel has its actions and its area.
    panel->setEnabled(true);
}

void addCrashTestToggle(RectTransform& row) {
    // The toggle starts from whether the panel's object exists. As that object is kept across
    // scenes, a menu that is built anew in another scene still shows the right state.
    qtx::CanvasConstructor::AddToggle(row, "Crash test", Object::findByName(crashTestPanelName) != nullptr,
                                      [](qtx::CanvasConstructor::ChangeToggle&, bool on) { showCrashTestPanel(on); });
}

} // namespace

// Has to run before any of these scenes is loaded by name. A further tester scene needs its
// definition here and a button in addTesterSceneButtons.
void registerTesterScenes() {
    Scene::define(std::string(windowTestSceneName), &buildWindowTest);
    Scene::define(std::string(rewardListTestSceneName), &buildRewardListBench);
    Scene::define(std::string(debugToolsTestSceneName), &buildDebugToolsBench);
    qtx::HiddenMenuExtensions::add({qtx::HiddenMenuExtension::Utility}, "content.TesterScenes.AddButtons",
                                   qtx::HiddenMenuExtensions::RowMethod{&addTesterSceneButtons});
    qtx::HiddenMenuExtensions::add({qtx::HiddenMenuExtension::Utility}, "content.TesterScenes.AddCrashTest",
                                   qtx::HiddenMenuExtensions::RowMethod{&addCrashTestToggle});
}

} // namespace content
