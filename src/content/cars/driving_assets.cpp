#include "content/cars/driving_assets.hpp"

#include "content/cars/made_once.hpp"
#include "content/cars/tyre_effects.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/wheel_controller.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "game/environment/contact_effects.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/car/ground_materials.hpp"
#include "game/vehicles/car/skidmarks_manager.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

struct GroundKind {
    const char* name;
    float grip;     ///< Of a plain wheel, against asphalt.
    float skidSlip; ///< Soft ground gives way sooner.
    float spinDrag; ///< N m per rad/s.
    Color dust;     ///< What a skidding tyre throws up.
    Color mark;     ///< What it leaves behind.
};

const std::array<GroundKind, 4> groundKinds{{
    {"Asphalt", 1, 0.2f, 0.25f, Color::hex(0xE4E6EA), Color::hex(0x0A0A0C)},
    {"Grass", 0.7f, 0.08f, 2, Color::hex(0x8C8A5E), Color::hex(0x33301A)},
    {"Dirt", 0.75f, 0.07f, 1.5f, Color::hex(0xA98B68), Color::hex(0x3A2A1B)},
    {"Sand", 0.6f, 0.06f, 4, Color::hex(0xDCC59A), Color::hex(0x8A7048)},
}};

/// The cloud that a skidding tyre throws up on this ground, its puffs as large as the wheel's slip. The component that
/// sizes them caps them at half a unit, so the emitter is drawn `grown` times as large and its other lengths are made
/// as much smaller.
void addSkidCloud(Object& root, Color dust) {
    constexpr float grown = 6; // Puffs of 3 m at most, as large as the cloud's own.
    ParticleSystem& cloud = addTyreCloud(root, dust);
    root.transform().setLocalScale(Vec3(grown));
    cloud.shape.radius /= grown;
    cloud.start.speed = {cloud.start.speed.low / grown, cloud.start.speed.high / grown};
    cloud.life.gravity /= grown;
    cloud.emission.perMetre *= grown;
    // The sizing gives the start colour full alpha: the cloud's thinness is carried by its fade instead.
    for (Gradient::Stop& stop : cloud.life.color.stops)
        stop.color.a *= cloud.start.color.a;
    root.add<burnoutSize>().whiteColor = dust;
}

} // namespace

Color groundDust(Ground ground) {
    return groundKinds.at(static_cast<std::size_t>(ground)).dust;
}

namespace {

QVL_GroundMaterials makeGroundTable() {
    QVL_GroundMaterials table;
    for (int index = 0; const GroundKind& kind : groundKinds)
        table.frictions.push_back(
            {.groundMaterial = groundMaterial(static_cast<Ground>(index++)),
             .forwardStiffness = kind.grip,
             .sidewaysStiffness = kind.grip,
             .slip = kind.skidSlip,
             .damp = kind.spinDrag,
             .groundParticles = {kind.name, [&kind](Object& root) { addSkidCloud(root, kind.dust); }},
             .skidmark = skidMarkMaterial(kind.mark)});
    return table;
}

std::vector<FrictionPreset> makeFrictionPresets() {
    // Name, forward curve, side curve, rear grip, load sensitivity. The side curves hardly fall beyond their peak, so
    // that a slide builds gently and can be steered out of.
    return {
        {"street", {0.12f, 1.05f, 0.8f, 0.85f}, {0.12f, 1, 0.9f, 0.92f}, 1.4f, 0.3f},
        {"sport", {0.1f, 1.2f, 0.8f, 0.95f}, {0.1f, 1.15f, 0.8f, 1.06f}, 1.4f, 0.3f},
        {"offRoad", {0.18f, 0.95f, 0.9f, 0.8f}, {0.17f, 0.85f, 1, 0.8f}, 1.4f, 0.35f},
        {"easyAllWheel", {0.12f, 1.3f, 0.8f, 1.2f}, {0.11f, 1.15f, 0.9f, 1.1f}, 1.55f, 0.3f},
    };
}

void nameGamepadControls(QVL_Settings& settings) {
    // The engine gives every gamepad one layout. The car reads the sticks, the triggers and the handbrake button
    // through its own action map whatever the controller type, so the named axes leave them out: read twice, they would
    // give twice the throttle, the steering and the orbit.
    settings.Xbox_boostKB = settings.PS4_boostKB = "Pad Left Stick";
    settings.Xbox_lookBackKB = settings.PS4_lookBackKB = "Pad Right Stick";
    settings.Xbox_startEngineKB = settings.PS4_startEngineKB = "Pad Select";
    // The one way of the cross that the action map leaves free.
    settings.Xbox_changeCameraKB = settings.PS4_changeCameraKB = "Pad DPad Right";
}

QVL_Settings makeSettings() {
    QVL_Settings settings;
    settings.behaviorTypes = {{.behaviorName = "Street", .ABS = true, .ESP = true, .TCS = true}};
    // The on-screen controls answer to the keys too, and the mouse must be free to reach them. A gamepad takes over
    // while it is in use (`DeviceInUse`).
    settings.controllerType = QVL_Settings::ControllerType::Mobile;
    settings.controllerSelectedIndex = static_cast<int>(settings.controllerType);
    settings.lockAndUnlockCursor = false;
    settings.boostKB = Key::V; // F opens the x-ray view, and X is slow motion.
    nameGamepadControls(settings);
    settings.skidmarksManager = {"Skidmarks Manager", [](Object& root) { root.add<QVL_SkidmarksManager>(); }};
    return settings;
}

} // namespace

std::shared_ptr<const PhysicsMaterial> groundMaterial(Ground ground) {
    return madeOnce(ground, [ground] {
        return std::make_shared<const PhysicsMaterial>(
            PhysicsMaterial{.name = groundKinds[static_cast<int>(ground)].name});
    });
}

std::shared_ptr<const FrictionPreset> frictionPreset(std::string_view name) {
    const auto presets =
        madeOnce([] { return std::make_shared<const std::vector<FrictionPreset>>(makeFrictionPresets()); });
    const auto found = std::ranges::find(*presets, name, &FrictionPreset::name);
    return found == presets->end() ? nullptr : std::shared_ptr<const FrictionPreset>(presets, &*found);
}

void registerDrivingAssets() {
    Resources::add<QVL_Settings>(QVL_Settings::path, &makeSettings);
    Resources::add<QVL_GroundMaterials>(QVL_GroundMaterials::path, &makeGroundTable);
    Resources::add<FrictionPreset>(easyFrictionPresetPath, [] { return *frictionPreset("easyAllWheel"); });
}

} // namespace content
