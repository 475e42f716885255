#pragma once

#include "engine/text/enum_names.hpp"

#include <array>
#include <optional>

namespace engine {
struct AudioService;
}

namespace game {

enum class AudioFetchResult { Success, EditorMode, InitError, RuntimeError, UnsupportedPlatform };
enum class RingerModeType { Normal, Silent, Vibrate };
enum class AudioVolumeRange { Off, Low, Medium, High };

constexpr auto enumNames(RingerModeType) {
    using enum RingerModeType;
    return std::to_array<engine::EnumName<RingerModeType>>(
        {{Normal, "Normal"}, {Silent, "Silent"}, {Vibrate, "Vibrate"}});
}

constexpr auto enumNames(AudioVolumeRange) {
    using enum AudioVolumeRange;
    return std::to_array<engine::EnumName<AudioVolumeRange>>(
        {{Off, "Off"}, {Low, "Low"}, {Medium, "Medium"}, {High, "High"}});
}

/// Whether the player can hear the game.
struct AudioStatus {
    AudioFetchResult Result = AudioFetchResult::InitError;
    RingerModeType RingerMode = RingerModeType::Normal;
    AudioVolumeRange DeviceVolumeRange = AudioVolumeRange::Off;
    AudioVolumeRange GameVolumeRange = AudioVolumeRange::Off;

    bool Success() const { return Result == AudioFetchResult::Success; }
};

/// The device's audio service, as the platform lends it.
struct AudioManager {
    const engine::AudioService* service = nullptr;

    int getRingerMode() const;
    int getStreamVolume(int stream) const;
    int getStreamMaxVolume(int stream) const;
};

class AudioAnalyticsHelper {
public:
    /// The game's volume is 0..1. Only an Android device tells its own.
    static AudioStatus GetAudioStatusForAnalytics(float gameVolumePercent);
    static AudioVolumeRange GetAudioVolumeRange(float volume);
    /// Asks the platform for its audio service and for its numbers of the music stream and of the silent and vibrate
    /// ringer modes; without a service every output is "none" (no manager, -1) and the answer false.
    static bool TryCreateAudioContext(std::optional<AudioManager>& audioManager, int& streamMusic, int& silentMode,
                                      int& vibrateMode);
};

} // namespace game
