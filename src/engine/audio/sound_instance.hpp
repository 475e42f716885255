#pragma once

#include "engine/audio/sound_event.hpp"

#include <string_view>

namespace engine {

class Playback;
class Transform;

/// Runs by the engine's real-time clock, whether or not anything is heard.
enum class PlaybackState {
    Stopped,
    Starting, ///< Until the end of the frame.
    Playing,
    Stopping, ///< Fading out.
};

enum class StopMode { FadeOut, AtOnce };

/// A handle to one playable copy of an event; copies of the handle share it. When the last handle goes, the sound plays
/// to its end, or fades out if it loops. Any call on an invalid handle is harmless.
class SoundInstance {
public:
    SoundInstance() = default;
    /// Stopped, and invalid if there is no event.
    explicit SoundInstance(std::shared_ptr<const SoundEvent> event);

    static void playOnce(std::shared_ptr<const SoundEvent> event, std::optional<Vec3> position = {});

    bool isValid() const { return playback_ != nullptr; }
    PlaybackState state() const;
    /// Starting or playing.
    bool isPlaying() const;

    /// From the beginning, also if it is playing. Clips are chosen at the end of the frame.
    void start();
    void stop(StopMode mode = StopMode::FadeOut);

    float volume() const;
    /// A factor, which may exceed 1.
    void setVolume(float volume);
    void setPitch(float pitch);
    /// The value last set, else the event's initial one, else the global one.
    float parameter(std::string_view name) const;
    /// A value that is not finite is ignored.
    void setParameter(std::string_view name, float value);

    // These matter to an event with a range. Until it has a place, it is heard as if from close by.
    void setPosition(Vec3 position);
    /// It stays behind where the transform is destroyed.
    void follow(Transform& transform);

private:
    friend class AudioSource;

    std::shared_ptr<Playback> playback_;
};

} // namespace engine
