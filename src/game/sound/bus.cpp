/*
 * Holds the volumes as plain fields and writes them to the audio buses frame by frame, so that a
 * setter need only change a field. Outside a menu it also derives the global pitch from the time
 * scale and the water, and passes on whether the listener is in the cabin.
 */
#include "game/sound/bus.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "game/environment/river_flow.hpp"
#include "game/state/game_context.hpp"
#include "game/state/time_manager.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float underWaterPitch = 0.1f;

float sliderToDecibels(float position) {
    // Linear in decibels: position 1 gives 0 dB, 0.75 gives -20 and 0 gives -80. Positions outside
    // 0..1 are clamped.
    return Bus::silence * (1 - clamp01(position));
}

void setGlobal(std::string_view name, float value) {
    if (!Audio::setGlobalParameter(name, value))
        Log::error("The sound parameter \"{}\" refused the value {}", name, value);
}

} // namespace

void Bus::setSceneMuted(bool muted) {
    if (instance)
        instance->SetVolume(muted ? silence : instance->volumeSaved);
}

float Bus::decitbelToLinear(float decibels) {
    return decibelsToGain(decibels);
}

void Bus::SetVolume01(float position) {
    SetVolume(sliderToDecibels(position));
}

void Bus::SetBusVolume01(float position) {
    // Unlike SetVolume01, leaves the no-pitch bus as it is.
    busVolume = sliderToDecibels(position);
}

void Bus::onStart() {
    busVolume = volumeSaved = sliderToDecibels(GameContext::Instance->PlayerProgress().SettingsData.globalVolume);
    outsideTunnel();
}

void Bus::onUpdate() {
    Audio::bus(Audio::masterBus).volume = decibelsToGain(busVolume);
    Audio::bus(noPitchPath).volume = decibelsToGain(busNoPitchVolume);
    Audio::bus(Audio::reverbBus).volume = decibelsToGain(reverbVolume);
    if (menu)
        return;

    const float timeScale = TimeManager::GetTimeScale();
    const bool isUnderWater = riverFlow::instance && riverFlow::instance->camUnderWater;
    // Water counts only at normal time: submerged at scale 1 the pitch is 0.1, but at scale 0.5 it
    // is 0.5 * 0.5 = 0.25, wet or dry.
    pitch = timeScale == 1 && isUnderWater ? underWaterPitch : timeScale * normalPitch;
    setGlobal(pitchParameter, pitch);
    setGlobal(inCarParameter, inCar);
}

} // namespace game
