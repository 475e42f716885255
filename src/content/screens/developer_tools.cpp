#include "content/screens/developer_tools.hpp"

#include "content/screens/developer_car_tools.hpp"
#include "content/screens/widgets.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/debug_draw.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/reflection_probe.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/dropdown.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/hidden/test_helper.hpp"
#include "framework/localization/localization_manager.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/devtools/capture_tools.hpp"
#include "game/devtools/debug_missions.hpp"
#include "game/devtools/debug_utils.hpp"
#include "game/devtools/geometry_probes.hpp"
#include "game/devtools/track_breaker.hpp"
#include "game/layers.hpp"
#include "game/modes/challenges/missions.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/light/collision_type_button.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/softbody/skinning/fast_node.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/extras/wheel_displays.hpp"
#include "game/vehicles/input/mobile_buttons.hpp"

#include <fmt/format.h>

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
    const auto rainbowButton = row.button({"Tester/RainbowNeon", "Rainbow neon"}).named("Rainbow neon");
    rainbowButton->clicked.add(&row.object(), [&plate = plateOf(rainbowButton)] {
        bodyMesh& body = *bodyMesh::instance;
        body.setNeonRainbow(!body.useRainbow);
        body.neon->setEnabled(body.useRainbow || body.hasAnyNeon);
        plate.setColor(body.useRainbow ? Theme::accent : Theme::raised);
    });
    auto& breaker = row.add<TrackBreaker>();
    row.button("Break track").named("Break track")->clicked.add(&breaker, &TrackBreaker::toggle);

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

/// What is all round the player's camera, as a cube map in a file.
void saveCubeMapAtTheEye() {
    constexpr int resolution = 256; // Pixels along a face.
    const Camera* camera = Camera::main();
    if (!camera)
        return;
    Object* holder = Object::findByName("Reflection probe");
    if (!holder) {
        holder = &Object::create("Reflection probe");
        auto& probe = holder->add<ReflectionProbe>();
        probe.resolution = resolution;
        holder->add<saveCubemap>().probe = probe;
    }
    holder->transform().setPosition(camera->transform().position());
    holder->require<saveCubemap>().save();
}

/// The main camera's view, drawn on its own, as the picture of the car's slot in the garage.
void saveSlotPicture() {
    constexpr Vec2i slotSize{512, 288};
    Camera* camera = Camera::main();
    if (!camera || !bodyMesh::instance)
        return;
    const auto view = std::make_shared<RenderTexture>(slotSize.x, slotSize.y);
    const std::shared_ptr<RenderTexture> screen = std::exchange(camera->target, view);
    camera->render();
    camera->target = screen;
    auto& slot = camera->object().getOrAdd<screenAlpha>();
    slot.rend = view;
    slot.carN = bodyMesh::instance->curCar;
    slot.x = slotSize.x;
    slot.y = slotSize.y;
    slot.clickSave();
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
    row.button({"Tester/CubeMap", "Cube map"}).named("Cube map")->clicked.add(&row.object(), &saveCubeMapAtTheEye);
    auto& wheelTexture = row.add<saveTexture>();
    row.button({"Tester/WheelTexture", "Wheel texture"})
        .named("Save wheel texture")
        ->clicked.add(&wheelTexture, [&wheelTexture] {
            const QVL_CarControllerV3* car = gameplayManager::instance ? gameplayManager::instance->car.get() : nullptr;
            if (!car || !car->FrontLeftWheelTransform)
                return;
            // The tyre's tread, or whatever of the wheel is textured.
            const auto textured = [](const MeshRenderer* part) {
                return !part->materials().empty() && part->materials().front() &&
                       part->materials().front()->mainTexture();
            };
            const auto parts = car->FrontLeftWheelTransform->object().getAllInChildren<MeshRenderer>();
            const auto found = std::ranges::find_if(parts, textured);
            wheelTexture.rend = found == parts.end() ? nullptr : *found;
            wheelTexture.name = fmt::format("wheel{}.png", bodyMesh::instance->curCar);
            wheelTexture.go = true;
        });
    row.button({"Tester/SlotPicture", "Slot picture"})
        .named("Slot picture")
        ->clicked.add(&row.object(), &saveSlotPicture);
}

constexpr float probeAhead = 5;     // Metres before the car's middle: clear of its nose.
constexpr float probeHeight = 1;    // Metres above the car's foot: at its bonnet.
constexpr float probeRadius = 0.5f; // Metres.
constexpr float probeReach = 12;    // Metres round the probe in which it looks for what to test.

/// The one that the probe sinks deepest into, or else the one closest to it.
Collider* nearest(std::span<Collider* const> colliders, Vec3 point) {
    const auto depth = [point](const Collider* collider) {
        const std::optional<Penetration> overlap = collider->penetration(point, probeRadius);
        return overlap ? overlap->depth : -distance(collider->closestPoint(point), point);
    };
    const auto found = std::ranges::max_element(colliders, {}, depth);
    return found == colliders.end() ? nullptr : *found;
}

/// A probe in front of the car, tested against the nearest mesh and the nearest solid thing there; the developer's
/// drawing shows its marks. Another drop takes the last one away.
void dropProbes() {
    if (Object* last = Object::findByName("Geometry probe"))
        last->destroy();
    const QVL_CarControllerV3* car = gameplayManager::instance ? gameplayManager::instance->car.get() : nullptr;
    if (!car)
        return;
    DebugDraw::setEnabled(true);
    const Transform& body = car->transform();
    const Vec3 at = body.position() + body.forward() * probeAhead + body.up() * probeHeight;
    Object& probe = Object::create("Geometry probe");
    // Built switched off, so that its parts have what they test before they first run.
    probe.setActive(false);
    probe.transform().setPosition(at);
    probe.add<Rigidbody>().setKinematic(true);
    auto& sphere = probe.add<SphereCollider>(probeRadius);
    sphere.setTrigger(true);
    std::vector<Collider*> near = Physics::overlapSphere(at, probeReach, layers::solidWorld, Triggers::Ignore);
    std::erase_if(near, [&](const Collider* c) { return &c->transform().root() == &car->transform().root(); });
    auto& closest = probe.add<checkClosestTest>();
    closest.sphere = sphere;
    if (Collider* solid = nearest(near, at))
        closest.col = *solid;
    auto& sides = probe.add<raySideTest>();
    sides.rigid = car->rigid;
    std::vector<Collider*> meshes;
    std::ranges::copy_if(near, std::back_inserter(meshes), [](Collider* c) { return dynamic_cast<MeshCollider*>(c); });
    if (Collider* mesh = nearest(meshes, at))
        sides.col1 = static_cast<MeshCollider&>(*mesh);
    probe.setActive(true);
}

/// The first press keeps the shape of the car's body as it is then; each later one notes how far it has been bent
/// since, and the line under the button tells how many of the body's vertices have moved and the furthest.
class BodyOffsetsReadout final : public Component {
public:
    static constexpr float movedAtLeast = 0.001f; // m

    Ref<Text> line;

    void press() {
        if (!gameplayManager::instance || !gameplayManager::instance->loadedcar)
            return;
        const auto nets = gameplayManager::instance->loadedcar->getAllInChildren<SimulateCloth>();
        const auto body = std::ranges::find(nets, "body", [](const SimulateCloth* net) { return net->object().name; });
        if (body == nets.end())
            return;
        Object& part = (*body)->object();
        if (saveCloakLocal* kept = part.getInChildren<saveCloakLocal>()) {
            offsets = kept;
            kept->save = true;
            waiting = true;
            return;
        }
        Object& holder = part.addChild("Body offsets");
        holder.setActive(false);
        offsets = holder.add<saveCloakLocal>();
        offsets->cl = **body;
        offsets->rend = part.getInChildren<fastNode>();
        holder.setActive(true);
        waiting = false;
        show(qtx::LocalizationManager::GetString("Tester/BodyOffsetsKept", "Shape kept: crash, then press again"));
    }

private:
    void onUpdate() override {
        if (!waiting || !offsets || offsets->save)
            return;
        waiting = false;
        int moved = 0;
        float furthest = 0;
        for (const Vec3 offset : offsets->differenceVertices) {
            moved += length(offset) >= movedAtLeast;
            furthest = std::max(furthest, length(offset));
        }
        const std::string words = qtx::LocalizationManager::GetString("Tester/BodyOffsetsMoved",
                                                                      "{} of {} vertices moved, at most {:.1f} cm");
        show(fmt::format(fmt::runtime(words), moved, offsets->differenceVertices.size(), furthest * 100));
    }

    void show(std::string words) {
        line->setText(std::move(words));
        line->object().setActive(true);
    }

    Ref<saveCloakLocal> offsets;
    bool waiting = false; ///< For the offsets of the last press.
};

void addProbeRow(const Box& panel) {
    const Box row = panel.row(Theme::small);
    row.button({"Tester/Probes", "Probes"}).named("Probes")->clicked.add(&row.object(), &dropProbes);
    const auto button = row.button({"Tester/BodyOffsets", "Body offsets"}).named("Body offsets");
    auto& readout = row.add<BodyOffsetsReadout>();
    readout.line = panel.note("").named("Body offsets readout");
    readout.line->object().setActive(false);
    button->clicked.add(&readout, &BodyOffsetsReadout::press);
}

/// A plate under the toolbar with a column of bars for each wheel, and the button on the panel that shows it in place
/// of the panel. Returns the plate.
Object& addWheelsRow(const Box& panel, Object& tools, const Box& area) {
    constexpr Vec2 barSize{116, 14};
    constexpr float belowTop = 110; // Clear of the HUD's toolbar and the DEV button.
    const Box plate = area.hudPlate("Wheel telemetry").at(Anchor::Top, {0, -belowTop});
    const Box columns = plate.row(Theme::gap);
    auto& state = plate.add<wheelsState>();
    const std::array<Words, 4> wheels{Words{"Tester/FrontLeft", "Front left"},
                                      Words{"Tester/FrontRight", "Front right"}, Words{"Tester/RearLeft", "Rear left"},
                                      Words{"Tester/RearRight", "Rear right"}};
    for (std::size_t wheel = 0; wheel < wheels.size(); ++wheel) {
        const Box column = columns.column(Theme::tiny);
        column.label(wheels[wheel], Theme::accent);
        const auto addBar = [&](const Words& what) {
            column.note(what);
            auto bar =
                column.slider().size(barSize.x, barSize.y).named(fmt::format("{} {}", wheels[wheel].text, what.text));
            bar->setInteractable(false);
            return bar;
        };
        state.torqueSlider[wheel] = addBar({"Tester/Torque", "Torque"});
        state.latslipSlider[wheel] = addBar({"Tester/SideSlip", "Side slip"});
        state.lngslipSlider[wheel] = addBar({"Tester/ForwardSlip", "Forward slip"});
        state.loadSlider[wheel] = addBar({"Tester/Load", "Load"});
    }
    plate.object().setActive(false);

    const Box row = panel.row(Theme::small);
    const auto button = row.button({"Tester/WheelTelemetry", "Wheel telemetry"}).named("Wheel telemetry");
    button->clicked.add(&row.object(), [&shown = plate.object(), &tools] {
        shown.setActive(true);
        tools.setActive(false);
    });
    return plate.object();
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
    addTemplateToolsRow(column);
    addCaptureRow(column);
    addProbeRow(column);
    Object& telemetry = addWheelsRow(column, panel.object(), area);
    Object* missions = Object::findAll<missionMarker>().empty() ? nullptr : &addMissionsRow(column);

    const auto opener = area.button("DEV").named("Developer tools").at(Anchor::Top, openerOffset);
    opener->clicked.add(&root, [&shown = panel.object(), &telemetry, missions] {
        shown.setActive(!shown.isActive());
        telemetry.setActive(false);
        if (missions && shown.isActive())
            missions->setActive(true);
    });
    root.setActive(true);
    panel.object().setActive(false);
}

} // namespace content
