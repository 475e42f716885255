/*
 * Turns one slider value into a number of clouds and a wetness, and passes the wetness to the
 * rain, the materials, the puddles and the river. The world's wetness is shared and static, while
 * the car's is a separate value that follows it, except in a tunnel, where it goes to zero. A
 * tunnel event starts a fade that owns the car's value until it ends; a reset or a change of car
 * cancels it.
 */
#include "game/environment/clouds.hpp"

#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/controls/slider.hpp"
#include "game/environment/river_flow.hpp"
#include "game/environment/tunnel_rain.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"

namespace game {

using namespace engine;

namespace {

constexpr int skyEdge = 1500;    // Metres from the middle of the scene at which a drifting cloud comes round again.
constexpr int lowestCloud = 173; // Metres.
constexpr int highestCloud = 349;

float wrapped(float coordinate) {
    // The comparisons are strict, so a cloud put exactly on an edge stays there instead of being
    // thrown back on the next frame. One that reaches 1500.05 reappears at -1500.
    if (coordinate < -skyEdge)
        return skyEdge;
    if (coordinate > skyEdge)
        return -skyEdge;
    return coordinate;
}

} // namespace

float clouds::GetWet() {
    if (!instance)
        return 0;
    // While a fade runs, the tween writes the car's wetness, and setting it here would make it
    // jump to its end value.
    if (!instance->smoothWetChange)
        instance->currentCarWet = instance->inTunnel ? 0 : *wet;
    return *wet;
}

float clouds::GetCarWet() {
    return instance ? instance->currentCarWet : 0;
}

void clouds::SetWet(float value) {
    // Only the number changes here; the rain cap, materials and puddles keep their state until
    // something applies it to them.
    if (instance)
        wet = value;
}

void clouds::SetInTunnel(bool value) {
    if (instance)
        instance->inTunnel = value;
}

bool clouds::GetInTunnel() {
    return instance && instance->inTunnel;
}

void clouds::onEnable() {
    RainEnteringTunnel::OnEnterTunnel.add(this, &clouds::onEnterTunnel);
    resetButton::OnResetCar.add(this, &clouds::onResetCar);
    gameplayManager::OnChangeCar.add(this, &clouds::onChangeCar);
    wet = 0;
}

void clouds::onDisable() {
    RainEnteringTunnel::OnEnterTunnel.removeAll(this);
    resetButton::OnResetCar.removeAll(this);
    gameplayManager::OnChangeCar.removeAll(this);
}

void clouds::onStart() {
    drawSpeeds();
    if (!useSliderValue || !wetnessSlider)
        return;
    wetnessSlider->setValue(static_cast<float>(newCloudsValue));
    // This must come before placing the clouds: it sets the count of slots that `placeAll` fills.
    changeCloudsValue();
    placeAll();
}

void clouds::drawSpeeds() {
    cloudSpeeds.resize(std::max(maxClouds, 0));
    for (float& speed : cloudSpeeds)
        speed = Random::global().range(minSpeed, maxSpeed);
}

void clouds::onUpdate() {
    // The step is per frame and scaled by the time scale, so the clouds stand still when that is
    // zero.
    const Vec3 drift = direction * Time::scale();
    for (std::size_t slot = 0; slot < cloudsObj.size(); ++slot) {
        if (!cloudsObj[slot])
            continue;
        Transform& cloud = cloudsObj[slot]->transform();
        Vec3 at = cloud.position() + drift * (slot < cloudSpeeds.size() ? cloudSpeeds[slot] : 0);
        at.x = wrapped(at.x);
        at.z = wrapped(at.z);
        cloud.setPosition(at);
    }
}

void clouds::changeCloudsValue() {
    if (!wetnessSlider)
        return;
    const float value = wetnessSlider->value();
    maxClouds = static_cast<int>(value);
    drawSpeeds();

    // Of 400, a value of 250 is a share of 0.625 and gives 0; 325 is 0.8125 and gives 0.1875 /
    // 0.375 = 0.5, a cap of 125 particles; 400 gives 1 and the full 250.
    const float share = value / sliderRange;
    wet = share < dryShare ? 0 : (share - dryShare) / (1 - dryShare);
    const int cap = static_cast<int>(*wet * fullRainParticles);
    if (rainParticle)
        rainParticle->maxParticles = cap;
    OnChangeMaxRainParticles.raise(cap);
    setWetMats();

    // Growing fills only the new slots, so clouds already in the sky keep their places: going from
    // 200 to 260 makes 60.
    if (maxClouds > cloudsCount) {
        cloudsObj.resize(maxClouds);
        for (int slot = cloudsCount; slot < maxClouds; ++slot)
            cloudsObj[slot] = makeCloud();
    } else {
        for (int slot = static_cast<int>(cloudsObj.size()); slot-- > maxClouds;)
            if (cloudsObj[slot])
                cloudsObj[slot]->destroy();
        cloudsObj.resize(std::max(maxClouds, 0));
    }

    for (const auto& material : wetMats)
        material->setFloat("_Wet", *wet);
    // The old count is needed above to find the first new slot, so it is replaced only now, before
    // listeners hear of the change.
    cloudsCount = maxClouds;
    OnChangeWeather.raise();
}

void clouds::placeAll() {
    for (const Ref<Object>& cloud : cloudsObj)
        if (cloud)
            cloud->destroyNow();
    cloudsObj.assign(std::max(cloudsCount, 0), nullptr);
    for (Ref<Object>& cloud : cloudsObj)
        cloud = makeCloud();
}

Ref<Object> clouds::makeCloud() {
    if (!cloudInst)
        return nullptr;
    Random& random = Random::global();
    const float x = static_cast<float>(random.range(-skyEdge, skyEdge));
    // The upper bound of an integer range is excluded, hence the 1 added to let the highest level
    // be drawn. The mesh pick below relies on the same rule to stay within the list.
    const float y = static_cast<float>(random.range(lowestCloud, highestCloud + 1));
    const float z = static_cast<float>(random.range(-skyEdge, skyEdge));
    Object& cloud = cloudInst.instantiate(Pose{{x, y, z}, {}}, &transform());
    if (!meshes.empty() && cloud.transform().childCount() > 0)
        if (auto* filter = cloud.transform().child(0).object().get<MeshFilter>())
            filter->setMesh(meshes[random.range(0, static_cast<int>(meshes.size()))]);
    return cloud;
}

void clouds::setWetMats() {
    if (riverFlow::instance)
        riverFlow::instance->setWaterMats(wet > 0);
    for (const Ref<Object>& puddles : wetObjects)
        if (puddles)
            puddles->setActive(*wet > 0);
}

void clouds::SetRainMaxParticles() {
    // Unlike the slider's path, this one honours the tunnel, where the cap is 0, and raises no
    // event.
    const int cap = inTunnel ? 0 : static_cast<int>(*wet * fullRainParticles);
    if (rainParticle)
        rainParticle->maxParticles = cap;
}

// The tunnel flag must be set before the event is raised, since it alone tells entering from
// leaving. In a world at 0.8 the car fades to 0 on the way in and back to 0.8 on the way out.
void clouds::onEnterTunnel() {
    smoothWetChange = true;
    const float target = inTunnel ? 0 : *wet;
    SetRainMaxParticles();
    // A fade still running from the other mouth is stopped first, so that two tweens never write
    // the same field.
    carWetChange.kill();
    carWetChange = Tween::field(*this, &clouds::currentCarWet, target, tunnelFadeTime)
                       .target(*this)
                       .onUpdate([] { OnChangeCarWet.raise(); })
                       .onComplete([this] { smoothWetChange = false; });
}

void clouds::forgetTunnel() {
    smoothWetChange = false;
    carWetChange.kill();
    inTunnel = false;
    SetRainMaxParticles();
    // Called for its side effect: with the fade and the tunnel both cleared above, it sets the
    // car's wetness to the world's at once.
    GetWet();
}

void clouds::onResetCar() {
    forgetTunnel();
    OnChangeCarWet.raise();
}

void clouds::onChangeCar(QVL_CarControllerV3&) {
    forgetTunnel();
}

} // namespace game
