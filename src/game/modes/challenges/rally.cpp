/*
 * Counts a rally start down with lights, shows the co-driver's calls as signs, and fades
 * checkpoint markers by the car's distance. The countdown and the points along the stage both end
 * in `playCoDriverSFX`, which voices a call and swaps the signs, so a call from either replaces
 * the sign of the other. Points find the lights through the shared `instance`. The fading markers
 * work apart from this and take the car from the gameplay manager.
 */
#include "game/modes/challenges/rally.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/effects/sprite_renderer.hpp"
#include "engine/render/material.hpp"
#include "game/layers.hpp"
#include "game/sound/audio_controller.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

constexpr int firstLitTogether = 2; ///< Lights 0 to this come on at once.
constexpr int lastLight = 5;
constexpr int callOfLight = 36; ///< Added to a light's number: `three` for light 3.
constexpr int goCall = static_cast<int>(coDriverPoint::typeAction::go);
constexpr float lightSeconds = 1;
constexpr float materialShare = 0.22f; ///< Of the sprites' alpha that the material takes.

void setActive(const Ref<Object>& object, bool active) {
    if (object)
        object->setActive(active);
}

void play(const Ref<Object>& sign, std::string_view state) {
    if (!sign)
        return;
    if (Animator* animator = sign->getInChildren<Animator>())
        animator->play(state);
}

} // namespace

bool isPlayersCar(const Collider& collider) {
    const int layer = collider.object().layer();
    return layer == layers::car || layer == layers::hull;
}

void startLightsRally::onCreate() {
    instance = this;
    takeCanvas();
}

void startLightsRally::takeCanvas() {
    // The HUD may come after the scene's scripts, so it is looked for again when a sign is wanted.
    if (!curCanvas && gameplayManager::instance)
        curCanvas = gameplayManager::instance->gameplayCanvas;
}

void startLightsRally::onDestroy() {
    // The signs are created under the HUD canvas, not under this object, so they have to be
    // destroyed by hand.
    for (const Ref<Object>& sign : {curCoDriverObject, prevCoDriverObject})
        if (sign)
            sign->destroy();
    // Another instance may have taken the place since, and must keep it.
    if (instance == this)
        instance = nullptr;
}

void startLightsRally::startCounter() {
    id = firstLitTogether;
    startedCounter = true;
    counter = 0;
    for (int light = 0; light <= firstLitTogether && light < static_cast<int>(lights.size()); ++light)
        setActive(lights[light], true);
}

void startLightsRally::onUpdate() {
    if (!startedCounter)
        return;
    counter += Time::delta();
    if (counter < lightSeconds)
        return;
    counter = 0;
    // Lights 0 to 2 are on from the start. After one second light 3 comes on with call 39
    // (`three`), then light 4 with 40 (`two`) and light 5 with 41 (`one`). A second later `id`
    // reaches 6, which gives `go` and puts all the lights out, about four seconds after
    // `startCounter`.
    if (++id <= lastLight) {
        if (id < static_cast<int>(lights.size()))
            setActive(lights[id], true);
        playCoDriverSFX(id + callOfLight);
        return;
    }
    playCoDriverSFX(goCall);
    for (const Ref<Object>& light : lights)
        setActive(light, false);
    startedCounter = false;
}

void startLightsRally::playCoDriverSFX(int call) {
    if (fmodAudioController::instance)
        fmodAudioController::instance->PlayCoDriver(call);
    // At most two signs live at once: the one coming in and the one going out. The outgoing sign
    // needs time for its hiding animation, so it is destroyed only at the next call. A call
    // without a prefab still hides the sign before it.
    if (prevCoDriverObject)
        prevCoDriverObject->destroy();
    prevCoDriverObject = curCoDriverObject;
    curCoDriverObject = nullptr;
    takeCanvas();
    if (call >= 0 && call < static_cast<int>(coDriverObjects.size()) && coDriverObjects[call])
        curCoDriverObject = coDriverObjects[call].instantiate(curCanvas ? &curCanvas->transform() : nullptr);
    play(prevCoDriverObject, "hideSymbol");
    play(curCoDriverObject, "appearSymbol");
}

void coDriverPoint::onCreate() {
    n = static_cast<int>(act);
    curLights = startLightsRally::instance;
}

void coDriverPoint::onTriggerEnter(Collider& other) {
    if (!isPlayersCar(other))
        return;
    // The point may have been created before the lights set `instance`.
    if (!curLights)
        curLights = startLightsRally::instance;
    if (curLights)
        curLights->playCoDriverSFX(n);
    object().setActive(false);
}

void checkpointAlpha::onStart() {
    spriteRends.clear();
    for (SpriteRenderer* sprite : object().getAllInChildren<SpriteRenderer>())
        spriteRends.push_back(sprite);
    if (!spriteRends.empty())
        tintColorArrow = spriteRends.front()->tint;
}

void checkpointAlpha::onUpdate() {
    if (!car && gameplayManager::instance && gameplayManager::instance->car)
        car = gameplayManager::instance->car->transform();
    if (!car)
        return;
    // With the defaults, 75 m gives 75 / (3 * 0.5) = 50 and an alpha of 50 / 150, a third. At
    // 112.5 m the alpha reaches 1 and stays there up to 150 m, while at the marker itself it is 0.
    const float d = distance(transform().position(), car->position());
    // Beyond `maxDist` the divisor turns negative, and so does the alpha before it is clamped.
    dist = d / (multiplierMin * (1 - d / maxDist));
    a = clamp01(dist / maxDist);
    for (const Ref<SpriteRenderer>& sprite : spriteRends)
        if (sprite)
            sprite->tint = tintColorArrow.withAlpha(a);
    if (mat)
        mat->setColor("_TintColor", tintColor.withAlpha(a * materialShare));
}

} // namespace game
