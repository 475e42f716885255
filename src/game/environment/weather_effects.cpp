#include "game/environment/weather_effects.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/environment/clouds.hpp"
#include "game/sound/audio_controller.hpp"

namespace game {

using namespace engine;

void lightningShower::onUpdate() {
    if (clouds::GetWet() < 1 || !nowWait)
        return;
    waitVal -= Time::delta();
    if (waitVal > 0)
        return;
    waitVal = 0;
    strike();
}

void lightningShower::strike() {
    nowWait = false;
    Random& random = Random::global();
    const Vec3 around = anchor ? anchor->position() : transform().position();
    const float x = around.x + random.range(-maxRange, maxRange);
    const float y = random.range(minY, maxY);
    const float z = around.z + random.range(-maxRange, maxRange);
    transform().setPosition({x, y, z});
    if (filter && !meshes.empty())
        filter->setMesh(meshes[random.range(0, static_cast<int>(meshes.size()))]);
    if (fmodAudioController::instance)
        fmodAudioController::instance->PlayThunder();
    if (anim && !anim->states.empty())
        anim->play(anim->states.front().name);

    const auto angle = [&] { return static_cast<float>(random.range(-180, 180)); };
    const float ax = angle();
    const float ay = angle();
    const float az = angle();
    transform().setLocalEuler({ax, ay, az});
    transform().setLocalScale(scale * random.range(minSize, maxSize));
}

void lightningShower::resetLightning() {
    transform().setPosition(transform().position() - Vec3(0, hiddenDepth, 0));
    nowWait = true;
    waitVal = Random::global().range(minWait, maxWait);
}

void windObject::onUpdate() {
    if (!cloudsManager)
        return;
    transform().setRotation(rotationBetween(-Axis::up, cloudsManager->direction));
    transform().setLocalEuler({-90, transform().localEuler().y, 90});
}

void windScene::onUpdate() {
    dir.x += Time::delta() * speed * Time::scale();
    if (mat)
        mat->setVector("_WaveAndDistance", {dir.x, dir.y, dir.z, 0});
}

} // namespace game
