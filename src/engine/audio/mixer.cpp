/*
 * Once a frame this sets the reverb and updates each playback between the device's beginChanges
 * and endChanges, then drops the playbacks that have finished. The list shares ownership of them,
 * so a sound can outlive its last handle. Changing or closing the device leaves the list as it is.
 */
#include "engine/audio/mixer.hpp"

#include "engine/audio/playback.hpp"
#include "engine/core/time.hpp"

namespace engine {

bool Mixer::open(FunctionRef<std::unique_ptr<AudioDevice>()> openDevice) {
    // Channels belong to the old device, so they are forgotten before it closes. The voices keep
    // their positions and ask the new device for channels at the next update.
    for (const auto& playback : playbacks_)
        playback->forgetChannels();
    device_.reset();
    device_ = openDevice();
    return device_ != nullptr;
}

void Mixer::add(std::shared_ptr<Playback> playback) {
    if (std::ranges::find(playbacks_, playback) == playbacks_.end())
        playbacks_.push_back(std::move(playback));
}

void Mixer::forEachBusOf(std::string_view path, FunctionRef<void(const AudioBus&)> visit) const {
    const auto visitIfMade = [&](std::string_view busPath) {
        if (const auto found = buses.find(busPath); found != buses.end())
            visit(found->second);
    };
    // Each pass cuts off the last part of the path. The master comes after the loop, so it is
    // visited at most once, whatever the path.
    for (; path.starts_with(Audio::masterBus) && path != Audio::masterBus; path = path.substr(0, path.rfind('/')))
        visitIfMade(path);
    visitIfMade(Audio::masterBus);
}

int Mixer::pickVariant(const SoundLayer& layer) {
    const int count = static_cast<int>(layer.clips.size());
    if (count < 2)
        return 0;
    int& last = lastVariants_.try_emplace(&layer, random.range(0, count)).first->second;
    // A step of 1 to count - 1 cannot land on the same index: with 3 clips and a last index of 2,
    // it gives 0 or 1.
    last = (last + random.range(1, count)) % count;
    return last;
}

void Mixer::prepareOutput() {
    const auto seconds = static_cast<float>(Time::real() - std::exchange(lastUpdate_, Time::real()));
    if (device_) {
        device_->beginChanges();
        device_->setReverb(reverbAtListener(), Audio::bus(Audio::reverbBus).volume);
    }
    for (const auto& playback : playbacks_) {
        // A count of 1 means that only this list holds the playback, so no handle is left to stop
        // a loop.
        const bool isAbandoned = playback.use_count() == 1;
        if (isAbandoned && playback->loops())
            playback->stop(StopMode::FadeOut);
        playback->update(*this, seconds);
    }
    std::erase_if(playbacks_, [](const auto& playback) { return playback->isFinished(); });
    if (device_)
        device_->endChanges(seconds);
}

void Mixer::shutDown() {
    open([] { return std::unique_ptr<AudioDevice>(); });
}

Reverb Mixer::reverbAtListener() const {
    const Reverb outside;
    const auto weightOf = [this](const ReverbZone* zone) { return zone->weightAt(listener()); };
    // Of equal weights the first is taken, so the zone enabled earlier wins.
    const auto deepest = std::ranges::max_element(zones, {}, weightOf);
    if (deepest == zones.end())
        return outside;
    const Reverb& inside = (*deepest)->reverb;
    const float weight = weightOf(*deepest);
    return {.decayTime = lerp(outside.decayTime, inside.decayTime, weight),
            .delay = lerp(outside.delay, inside.delay, weight),
            .brightness = lerp(outside.brightness, inside.brightness, weight),
            .level = lerp(outside.level, inside.level, weight)};
}

} // namespace engine
