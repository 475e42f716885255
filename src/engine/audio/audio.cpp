/*
 * Gives the game static access to the one mixer, by forwarding to its settings or to its open
 * device. Volumes, parameters and switches are values kept in the mixer, so they can be set with
 * no device open, whereas rendering and pausing then have nothing to act on.
 */
#include "engine/audio/audio.hpp"

#include "engine/audio/mixer.hpp"

namespace engine {
namespace {

Mixer& mixer() {
    return engineSystem<Mixer>();
}

} // namespace

float decibelsToGain(float decibels) {
    // A step of 20 dB is a factor of ten: 0 gives 1, -20 gives 0.1, and 6 gives about 2.
    return std::pow(10.f, decibels / 20);
}

bool Audio::openDevice() {
    return mixer().open([] { return AudioDevice::openDefault(); });
}

bool Audio::hasDevice() {
    return engineSystem<Mixer>().device() != nullptr;
}

bool Audio::openLoopback(int sampleRate) {
    return mixer().open([&] { return AudioDevice::openLoopback(sampleRate); });
}

void Audio::renderLoopback(std::span<float> samples) {
    // Cleared first, so that without a device the caller gets silence and not what the buffer held
    // before.
    std::ranges::fill(samples, 0.f);
    if (AudioDevice* device = mixer().device())
        device->render(samples);
}

void Audio::setDevicePaused(bool paused) {
    if (AudioDevice* device = mixer().device())
        device->setPaused(paused);
}

AudioBus& Audio::bus(std::string_view path) {
    auto& buses = mixer().buses;
    if (const auto found = buses.find(path); found != buses.end())
        return found->second; // Asked each frame, so it must not make a string.
    return buses[std::string(path)];
}

bool Audio::setGlobalParameter(std::string_view name, float value) {
    // A refused value leaves the earlier one in place.
    if (!std::isfinite(value))
        return false;
    mixer().globals[std::string(name)] = value;
    return true;
}

float Audio::globalParameter(std::string_view name) {
    const auto found = mixer().globals.find(name);
    return found == mixer().globals.end() ? 0 : found->second;
}

float Audio::listenerVolume() {
    return mixer().listenerVolume;
}

void Audio::setListenerVolume(float volume) {
    mixer().listenerVolume = volume;
}

bool Audio::isListenerPaused() {
    return mixer().listenerPaused;
}

void Audio::setListenerPaused(bool paused) {
    mixer().listenerPaused = paused;
}

bool Audio::isMuted() {
    return mixer().muted;
}

void Audio::setMuted(bool muted) {
    mixer().muted = muted;
}

bool Audio::isSuspended() {
    return mixer().suspended;
}

void Audio::setSuspended(bool suspended) {
    mixer().suspended = suspended;
}

} // namespace engine
