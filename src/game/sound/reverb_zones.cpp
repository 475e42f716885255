/*
 * Keeps track of the tunnel triggers the car is in, switches the bus between its inside and
 * outside sound, and plays a voice at random intervals in gnome holes. reverbZone holds the list
 * and sets a flag that gnomeController polls on its updates. reverbZoneTrigger does not use that
 * list: it goes through the gameplay manager.
 */
#include "game/sound/reverb_zones.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "game/sound/audio_controller.hpp"
#include "game/sound/bus.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace game {

using namespace engine;

namespace {

bool holds(const std::vector<Ref<Collider>>& colliders, const Collider& collider) {
    return std::ranges::count(colliders, &collider, &Ref<Collider>::get) > 0;
}

bool isPlayer(const Collider& collider) {
    return collider.object().tag == "Player";
}

} // namespace

void gnomeController::drawWait() {
    timeToGnomeVoice = Random::global().range(timeToGnomeVoiceMin, timeToGnomeVoiceMax);
}

void gnomeController::onUpdate() {
    // The exchange stores the present state and yields the previous one, so the wait is drawn
    // again on the first update outside and not on those that follow.
    const bool wasOutside = std::exchange(resetGnome, !insideGnomeHole);
    if (!insideGnomeHole) {
        if (!wasOutside)
            drawWait();
    } else if (timeToGnomeVoice > 0) {
        timeToGnomeVoice -= Time::delta();
    } else {
        drawWait();
        if (fmodAudioController::instance)
            fmodAudioController::instance->PlayGnome();
    }
}

void reverbZone::setInGnomeHole(bool inside) {
    if (controllerGnome)
        controllerGnome->insideGnomeHole = inside;
}

void reverbZone::OnTriggerReverb(Collider& collider) {
    if (!holds(reverbZones, collider)) {
        reverbZones.push_back(collider);
        if (holds(gnomeZones, collider))
            setInGnomeHole(true);
    }
    bus->insideTunnel();
}

void reverbZone::OffTriggerReverb(Collider& collider) {
    std::erase(reverbZones, &collider);
    // With zones A and B overlapping, leaving A still leaves B in the list and the echo on;
    // leaving B then ends it.
    if (!reverbZones.empty())
        return;
    bus->outsideTunnel();
    if (holds(gnomeZones, collider))
        setInGnomeHole(false);
}

void reverbZone::repair() {
    reverbZones.clear();
    setInGnomeHole(false);
    bus->outsideTunnel();
}

void reverbZoneTrigger::onTriggerEnter(Collider& other) {
    if (!isPlayer(other))
        return;
    gameplayManager::instance->reverbZoneOn();
    gameplayManager::instance->curReverbZone = this;
}

void reverbZoneTrigger::onTriggerExit(Collider& other) {
    // Where two triggers overlap, the one entered later has taken curReverbZone, so leaving the
    // earlier one changes nothing.
    if (isPlayer(other) && gameplayManager::instance->curReverbZone == this)
        gameplayManager::instance->reverbZoneOff();
}

} // namespace game
