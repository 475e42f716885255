#include "content/cars/player/player_car.hpp"
#include "content/meshes/shapes.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/sound/siren_flares.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/parts/target_follower.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr Vec3 barSize{0, 0.07f, 0.2f}; // m; its width comes from the record.
constexpr float lensInset = 0.012f;     // m
constexpr int lensesEachSide = 3;
constexpr float flashRange = 9; // m
constexpr float flashIntensity = 2.5f;

/// A lens that lights up: its glow and the light that it throws are one object, shown and hidden as the siren flashes.
Object& addFlash(Object& bar, Vec3 at, Vec3 size, Color color, bool throwsLight) {
    Object& flash = bar.addChild("Flash");
    flash.transform().setLocalPosition(at);
    auto lens = Material::create("unlit", color);
    addMesh(flash, roundedBox(size, 0.01f).build(), lens).castsShadows = false;
    if (throwsLight) {
        auto& light = flash.add<Light>();
        light.color = color;
        light.range = flashRange;
        light.intensity = flashIntensity;
    }
    flash.setActive(false);
    return flash;
}

/// Switches the lights back on with the car's reset, which puts a torn-off bar back on the roof: its mount switched
/// them off and leaves them so.
class SirenBackOnReset final : public Component {
public:
    Ref<sirenFlares> lights;

private:
    void onCreate() override { resetButton::OnResetCar.add(this, &SirenBackOnReset::switchOn); }
    void onDestroy() override { resetButton::OnResetCar.remove(this, &SirenBackOnReset::switchOn); }
    void switchOn() { lights->setEnabled(true); }
};

} // namespace

void addSiren(const PlayerCar& car) {
    const CarRecord& record = *car.model.record;
    if (!record.siren)
        return;
    const SirenBar& siren = *record.siren;
    Object& bar = car.shell.addChild("Siren bar");
    bar.transform().setLocalPosition(car.model.skin.top(0, siren.z) + Axis::up * (barSize.y / 2));
    const Vec3 size{2 * siren.halfWidth, barSize.y, barSize.z};
    addMesh(bar, roundedBox(size, 0.025f).build(), Material::lit(Color::hex(0x15171A), 0.6f));
    // Dim lenses, which the flashes cover.
    addMesh(bar.addChild("Lenses"), box({size.x - 2 * lensInset, size.y - lensInset, size.z + 0.004f}).build(),
            Material::lit(Color::hex(0x3A1418, 0.9f), 0.9f));

    Object& flares = car.root.addChild("Siren lights");
    auto& lights = flares.add<sirenFlares>();
    lights.targetSiren = bar.transform();

    // It rides on the roof as the roof is crushed, and goes dark once torn well away from it. Only the car's travel
    // counts as its own motion, so the reach allows for the car turning over too.
    constexpr float tornAway = 0.5f; // m
    auto& mount = bar.add<TargetFollower>();
    mount.meshFilter = car.part("body").require<MeshFilter>();
    mount.maxDistance = 2 * length(bar.transform().position() - car.root.transform().position()) + tornAway;
    mount.scriptsToDisableOnBreak.push_back({.targetObject = flares, .scriptsToDisable = {lights}});
    flares.add<SirenBackOnReset>().lights = lights;
    const float lensWidth = (siren.halfWidth - lensInset) / lensesEachSide;
    const Vec3 lensSize{lensWidth - 0.01f, size.y - lensInset + 0.004f, size.z + 0.008f};
    for (int i = 0; i < lensesEachSide; ++i) {
        const float x = lensInset + lensWidth * (i + 0.5f);
        const bool outer = i == lensesEachSide - 1;
        Object& red = addFlash(flares, {-x, 0, 0}, lensSize, Color::hex(0xFF2030), outer);
        Object& blue = addFlash(flares, {x, 0, 0}, lensSize, Color::hex(0x2060FF), outer);
        auto& list = outer ? lights.sirens : lights.internalSirens;
        list.emplace_back(red);
        list.emplace_back(blue);
    }
}

} // namespace content
