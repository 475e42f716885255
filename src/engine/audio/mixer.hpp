#pragma once

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/function_ref.hpp"
#include "engine/core/system.hpp"
#include "engine/math/random.hpp"

#include <map>

namespace engine {

class Playback;

/// The state behind `Audio`. Once a frame it advances every sound that plays and tells the device how each one sounds.
class Mixer final : public System {
public:
    std::map<std::string, AudioBus, std::less<>> buses;
    std::map<std::string, float, std::less<>> globals;
    std::vector<const AudioListener*> listeners; ///< The running ones, oldest first.
    std::vector<const ReverbZone*> zones;        ///< The running ones.
    float listenerVolume = 1;
    bool listenerPaused = false;
    bool muted = false;
    bool suspended = false;
    Random random; ///< Its own, so that sound never changes a run.

    /// Closes the present device first; what is playing goes on through the new one.
    bool open(FunctionRef<std::unique_ptr<AudioDevice>()> openDevice);
    AudioDevice* device() const { return device_.get(); }

    void add(std::shared_ptr<Playback> playback);
    const Transform* listener() const { return listeners.empty() ? nullptr : &listeners.back()->transform(); }
    /// That bus and those above it, as far as they exist.
    void forEachBusOf(std::string_view path, FunctionRef<void(const AudioBus&)> visit) const;
    /// The index of a clip other than the one that the layer played last.
    int pickVariant(const SoundLayer& layer);

private:
    void prepareOutput() override;
    void shutDown() override;
    Reverb reverbAtListener() const;

    std::unique_ptr<AudioDevice> device_;
    std::vector<std::shared_ptr<Playback>> playbacks_;
    std::unordered_map<const SoundLayer*, int> lastVariants_;
    double lastUpdate_ = 0; ///< Real time.
};

} // namespace engine
