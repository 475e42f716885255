#include "content/screens/developer_tools.hpp"

#include "content/screens/widgets.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/dropdown.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/hidden/test_helper.hpp"
#include "game/devtools/capture_tools.hpp"
#include "game/devtools/debug_missions.hpp"
#include "game/devtools/debug_utils.hpp"
#include "game/modes/challenges/missions.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/light/collision_type_button.hpp"
#include "game/vehicles/input/mobile_buttons.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr float panelWidth = 720;
constexpr Vec2 panelOffset{110, 0};               // From the middle: clear of the tester overlay on the left.
constexpr Vec2 openerOffset{150, -Theme::margin}; // From the top middle, clear of the HUD's toolbar.
constexpr float fpsBelowTop = 0.15f;              // Of the screen's height.

/// The plate of a button that shows by its colour whether its switch is on.
SpriteImage& plateOf(const Widget<Button>& button) {
    return button.object().require<SpriteImage>();
}

void addCollisionRow(const Box& panel) {
    const Box row = panel.row(Theme::small);
    auto& light = row.add<btnCollisionType>();
    const auto lightButton = row.button("Light collision").named("Light collision");
    light.img = plateOf(lightButton);
    light.on = Theme::accent;
    light.off = Theme::raised;
    // The scene's manager, which a car change may have replaced.
    lightButton->clicked.add(&light, [&light] {
        light.manager = CollisionManager::instance;
        light.click();
    });

    auto& device = row.add<fixedTickRateBtn>();
    const auto deviceButton = row.button("On the GPU").named("Light collision on the GPU");
    device.img = plateOf(deviceButton);
    device.onColor = Theme::accent;
    device.offColor = Theme::raised;
    device.gpu = true;
    deviceButton->clicked.add(&device, &fixedTickRateBtn::click);

    row.add<FixedDelaTimeView>()._text = row.label("FixedDeltaTime : ").grow();
}

void addCarRow(const Box& panel) {
    const Box row = panel.row(Theme::small);
    auto& hider = row.add<disableCar>();
    row.button("Hide car").named("Hide car")->clicked.add(&hider, &disableCar::disabl);
    row.button("Hide body").named("Hide body")->clicked.add(&hider, &disableCar::disablRends);
    row.button("Hide wheels").named("Hide wheels")->clicked.add(&hider, &disableCar::disablWheels);

    // It hides itself as it is made, and its button shows it.
    Object& mirror = row.object().addChild("Input mirror");
    auto& inputs = mirror.add<emulateMobile>();
    const auto mirrorButton = row.button("Mirror inputs").named("Mirror inputs");
    mirrorButton->clicked.add(&inputs, [&inputs, &mirror, &plate = plateOf(mirrorButton)] {
        if (const QVL_MobileButtons* touch = Object::findAny<QVL_MobileButtons>()) {
            inputs.gasButton = touch->gasButton;
            inputs.brakeButton = touch->brakeButton;
            inputs.leftButton = touch->leftButton;
            inputs.rightButton = touch->rightButton;
        }
        mirror.setActive(!mirror.isActive());
        plate.setColor(mirror.isActive() ? Theme::accent : Theme::raised);
    });
}

void addCaptureRow(const Box& panel) {
    const Box row = panel.row(Theme::small);
    row.button("Frame rate").named("Frame rate")->clicked.add(&row.object(), [] {
        FPSCounter::Initialize();
        // Below the HUD's toolbar, clear of the speedometer.
        FPSCounter& counter = *FPSCounter::instance;
        counter.xOffset = (static_cast<float>(Screen::width()) - counter.textWidth) / 2;
        counter.yOffset = static_cast<float>(Screen::height()) * fpsBelowTop;
    });
    row.button("Store shot").named("Store shot")->clicked.add(&row.object(), [] {
        if (Camera* camera = Camera::main())
            camera->object().getOrAdd<mirkShot>().save();
    });
}

/// Its own part hides it as it is made, so the panel shows it whenever it opens.
Object& addMissionsRow(const Box& panel) {
    const Box row = panel.row(Theme::small).named("Missions");
    row.label("Mission");
    const auto missions = row.dropdown().width(160);
    const auto spawn = row.button("Go there").named("Go to the mission");
    auto& jumps = row.add<DebugMissionsController>();
    jumps._missionsDropdown = missions;
    jumps._spawnButton = spawn;
    return row.object();
}

} // namespace

void addDeveloperTools() {
    if (!qtx::HiddenInformation::TestHelper::Instance())
        return;
    Object& root = Object::create("Developer tools screen");
    // Built switched off, so that its parts are wired before they first run.
    root.setActive(false);
    const Box area = screen(root, 1);
    const Box panel = area.hudPlate("Developer panel").at(Anchor::Center, panelOffset).width(panelWidth);
    const Box column = panel.column(Theme::small);
    addCollisionRow(column);
    addCarRow(column);
    addCaptureRow(column);
    Object* missions = Object::findAll<missionMarker>().empty() ? nullptr : &addMissionsRow(column);

    const auto opener = area.button("DEV").named("Developer tools").at(Anchor::Top, openerOffset);
    opener->clicked.add(&root, [&shown = panel.object(), missions] {
        shown.setActive(!shown.isActive());
        if (missions && shown.isActive())
            missions->setActive(true);
    });
    root.setActive(true);
    panel.object().setActive(false);
}

} // namespace content
