#pragma once

#include "engine/audio/sound_instance.hpp"
#include "engine/core/component.hpp"

namespace engine {

/// Plays an event at its object. Being disabled or destroyed fades the sound out.
class SoundEmitter final : public Component {
public:
    std::shared_ptr<const SoundEvent> event;
    std::string eventPath; ///< Without an `event`: the resource that is loaded when it first plays.
    bool playOnEnable = false;

    /// Keeps its volume and parameters between starts, until `event` changes. Invalid while there is no event.
    SoundInstance& instance();
    /// Loads the event now, so that the first `play` need not.
    void load();
    void play();
    void stop(StopMode mode = StopMode::FadeOut) { instance_.stop(mode); }
    bool isPlaying() const { return instance_.isPlaying(); }

private:
    int priority() const override { return enginePriority; }
    void onEnable() override;
    void onDisable() override { stop(); }

    SoundInstance instance_;
    const SoundEvent* instanceEvent_ = nullptr;
};

/// Plays a bare clip at its object, outside the buses. Being disabled or destroyed stops it.
class AudioSource final : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loops = false;              ///< Read by `play`.
    std::optional<SoundRange> range; ///< Read by `play`. Without one it is heard alike everywhere.
    bool playOnEnable = false;

    void play();
    void stop() { instance_.stop(StopMode::AtOnce); }
    bool isPlaying() const { return instance_.isPlaying(); }

private:
    int priority() const override { return enginePriority; }
    void onEnable() override;
    void onLateUpdate() override;
    void onDisable() override { stop(); }

    SoundInstance instance_;
};

} // namespace engine
