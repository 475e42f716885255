/*
 * Small independent components for watching a running scene and switching parts of it. The frame
 * counter gathers rates in its update and draws the last finished average in the immediate GUI
 * pass, to which it is subscribed only while enabled. The others act on references set in the
 * scene or looked up from the game's singletons, and test them before use, so a missing target
 * makes the action do nothing.
 */
#include "game/devtools/debug_utils.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "engine/ui/text/text.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/input/ui_controller.hpp"

#include <fmt/format.h>

#include <cmath>

namespace game {

using namespace engine;

void FPSCounter::Initialize() {
    if (instance)
        return;
    Object& object = Object::create("FPS Counter");
    object.keepAcrossScenes();
    object.add<FPSCounter>();
}

void FPSCounter::onCreate() {
    // A second counter, such as one in a scene loaded while the kept one lives, removes its whole
    // object and leaves the registered one in place.
    if (instance && instance.get() != this) {
        object().destroy();
        return;
    }
    instance = this;
    makeStyles();
}

// The outline style is copied before its colour changes, so both styles keep the same font size
// and the copies line up. Clearing the flag makes the next GUI pass measure the text again.
void FPSCounter::makeStyles() {
    style = {.fontSize = static_cast<float>(fontSize), .color = textColor};
    outlineStyle = style;
    outlineStyle.color = outlineColor;
    measured_ = false;
}

void FPSCounter::onEnable() {
    Gui::pass().add(this, &FPSCounter::onGui);
}

void FPSCounter::onDisable() {
    Gui::pass().remove(this, &FPSCounter::onGui);
}

void FPSCounter::onDestroy() {
    // A duplicate that destroys itself also comes through here, and must not clear the reference
    // to the counter that stays.
    if (instance.get() == this)
        instance = nullptr;
}

void FPSCounter::onUpdate() {
    if (!started_) {
        timeLeft = updateInterval;
        started_ = true;
    }
    // A frame that took no game time, as under a pause, says nothing of the rate.
    const float dt = Time::delta();
    if (dt <= 0)
        return;
    // The interval counts down by the time scale, a frame at a time.
    const float s = TimeManager::GetTimeScale();
    timeLeft -= s;
    // Dividing the scale by the scaled frame time gives the real rate whatever the game's speed:
    // at half speed a real frame of 1/60 s takes 1/120 s of game time, and 0.5 / (1/120) is still
    // 60.
    accum += s / dt;
    ++frames;
    if (timeLeft <= 0) {
        // This is the mean of the frames' rates, not frames over elapsed time: one frame at 30 and
        // one at 60 give 45. The count was raised just above, so it is at least 1.
        fps = accum / static_cast<float>(frames);
        timeLeft = updateInterval;
        accum = 0;
        frames = 0;
    }
}

std::string FPSCounter::text() const {
    return fmt::format("FPS: {}", static_cast<long>(std::nearbyint(fps)));
}

void FPSCounter::onGui() {
    if (!measured_) {
        // The width comes from a fixed sample rather than the live text, so the label does not
        // shift sideways as the number gains or loses a digit.
        textWidth = Gui::measure(displayText, style).x;
        measured_ = true;
    }
    // On a screen 1920 wide with a measured width of 180, the box starts at 1920 - (100 + 180) =
    // 1640 and is 230 wide, which leaves some room for longer text.
    const Rect box = Rect::fromSize({static_cast<float>(Screen::width()) - (xOffset + textWidth), yOffset},
                                    {textWidth + 50, static_cast<float>(fontSize) * 1.2f});
    const std::string shown = text();
    // The outline is the same text drawn at every whole-pixel offset around the box, 8 copies for
    // a width of 1 and 24 for 2. The centre is skipped because the main text goes there, drawn
    // last so that it lies on top.
    for (int dx = -outlineWidth; dx <= outlineWidth; ++dx)
        for (int dy = -outlineWidth; dy <= outlineWidth; ++dy)
            if (dx != 0 || dy != 0)
                Gui::label(Rect::fromSize(box.min + Vec2(dx, dy), box.size()), shown, outlineStyle);
    Gui::label(box, shown, style);
}

void DevelopmentLogger::Log(std::string_view message) {
    const DeviceInfo& device = Device::info();
    // Passing the message as an argument, not as the format, keeps braces inside it from being
    // read as placeholders.
    if (device.isDevelopmentBuild || device.isEditor())
        engine::Log::info("{}", message);
}

void FixedDelaTimeView::onUpdate() {
    if (_text)
        _text->setText("FixedDeltaTime : " + fmt::format("{}", Time::stepLength()));
}

void fixedTickRateBtn::click() {
    CollisionManager* manager = CollisionManager::instance.get();
    if (!manager)
        return;
    // A reference into the manager, so the flip changes its setting directly and the colour shows
    // the manager's state rather than a count of clicks.
    bool& flag = gpu ? manager->useGPUComputing : manager->useDeravuCollision;
    flag = !flag;
    if (img)
        img->setColor(flag ? onColor : offColor);
}

void emulateMobile::onCreate() {
    object().setActive(false);
}

void emulateMobile::onUpdate() {
    if (!car && gameplayManager::instance)
        car = gameplayManager::instance->car;
    if (!car)
        return;
    // The flag is written on every update, false as well as true, so a button is let go as soon as
    // its input falls to zero.
    const auto press = [](const Ref<QVL_UIController>& button, bool held) {
        if (button)
            button->testMode = held;
    };
    press(gasButton, car->throttleInput > 0);
    press(brakeButton, car->brakeInput > 0);
    press(rightButton, car->steerInput > 0);
    press(leftButton, car->steerInput < 0);
}

// The targets are gathered once, at the start. The panels are the renderers on the direct children
// of the body mesh's parent, which include the body mesh's own object; deeper ones are not
// collected.
void disableCar::onStart() {
    if (gameplayManager::instance)
        obj = gameplayManager::instance->loadedcar;
    if (bodyMesh::instance)
        if (const Transform* holder = bodyMesh::instance->transform().parent())
            for (const Transform* child : holder->children())
                if (auto* renderer = child->object().get<MeshRenderer>())
                    rends.push_back(*renderer);
    if (obj)
        if (const Transform* found = obj->transform().find("Wheel Models"))
            wheels = found->object();
}

void disableCar::disabl() {
    if (obj)
        obj->setActive(!obj->isActive());
}

void disableCar::disablRends() {
    for (const Ref<MeshRenderer>& renderer : rends)
        if (renderer)
            renderer->setEnabled(!renderer->isEnabled());
}

void disableCar::disablWheels() {
    if (wheels)
        wheels->setActive(!wheels->isActive());
}

void OnDisableDebug::onDisable() {
    Log::info("{} disable", object().name);
}

void SliderTest::onValueChanged(float v) {
    if (mat)
        mat->setFloat("_Amplitude", v);
}

void SliderTest::ChangeSpeed(float v) {
    if (mat)
        mat->setFloat("_Speed", v);
}

void SliderTest::ChangeFrequency(float v) {
    if (mat)
        mat->setFloat("_Frequency", v);
}

void renameObjects::onCreate() {
    int k = 0;
    for (Transform* child : transform().children())
        child->object().name = "item" + std::to_string(k++);
}

void clearTool::clear() {
    // Destroying a child at once changes the parent's list, so the loop walks a copy of it.
    const std::vector<Transform*> children(transform().children().begin(), transform().children().end());
    int counter = 0;
    for (Transform* child : children)
        if (++counter == clearN) {
            child->object().destroyNow();
            counter = 0;
        }
}

} // namespace game
