/*
 * Sorts the game's volume and, on Android, the device's music volume into coarse ranges for
 * analytics, along with the ringer mode. GetAudioStatusForAnalytics asks TryCreateAudioContext for
 * the device's audio service, reads it through AudioManager and passes the volumes through
 * GetAudioVolumeRange. AudioManager only borrows a pointer to that service and must not outlive
 * it.
 */
#include "game/services/audio_analytics_helper.hpp"

#include "engine/platform/device.hpp"

namespace game {
namespace {

using namespace engine;

// Volumes, 0..1.
constexpr float quietestAudible = 0.01f;
constexpr float loudestLow = 0.33f;
constexpr float loudestMedium = 0.66f;

} // namespace

int AudioManager::getRingerMode() const {
    return service->ringerMode;
}

// Only the music stream is known; any other reads as volume 0, with a maximum of 0.
int AudioManager::getStreamVolume(int stream) const {
    return stream == service->musicStream ? service->musicVolume : 0;
}

int AudioManager::getStreamMaxVolume(int stream) const {
    return stream == service->musicStream ? service->musicVolumeMax : 0;
}

bool AudioAnalyticsHelper::TryCreateAudioContext(std::optional<AudioManager>& audioManager, int& streamMusic,
                                                 int& silentMode, int& vibrateMode) {
    audioManager.reset();
    streamMusic = silentMode = vibrateMode = -1;
    const DeviceInfo& device = Device::info();
    if (device.platform != Platform::Android || !device.audioService)
        return false;
    audioManager = AudioManager{&*device.audioService};
    streamMusic = device.audioService->musicStream;
    silentMode = device.audioService->silentMode;
    vibrateMode = device.audioService->vibrateMode;
    return true;
}

AudioStatus AudioAnalyticsHelper::GetAudioStatusForAnalytics(float gameVolumePercent) {
    AudioStatus status{.GameVolumeRange = GetAudioVolumeRange(gameVolumePercent)};
    std::optional<AudioManager> audioManager;
    int streamMusic = 0, silentMode = 0, vibrateMode = 0;
    // Without a service the game's range is still filled in, while Result keeps its InitError
    // default.
    if (!TryCreateAudioContext(audioManager, streamMusic, silentMode, vibrateMode))
        return status;
    // Nothing here can fail on the way as a platform's bridge may, so no step of it is guarded.
    const int ringer = audioManager->getRingerMode();
    status.RingerMode = ringer == silentMode    ? RingerModeType::Silent
                        : ringer == vibrateMode ? RingerModeType::Vibrate
                                                : RingerModeType::Normal;
    status.Result = AudioFetchResult::Success;
    // A volume of 0 leaves the range at its default, Off, and still counts as a success. The
    // maximum is checked first because it is the divisor.
    if (const int volume = audioManager->getStreamVolume(streamMusic); volume > 0) {
        const int loudest = audioManager->getStreamMaxVolume(streamMusic);
        if (loudest <= 0)
            status.Result = AudioFetchResult::RuntimeError;
        else
            status.DeviceVolumeRange = GetAudioVolumeRange(static_cast<float>(volume) / static_cast<float>(loudest));
    }
    return status;
}

AudioVolumeRange AudioAnalyticsHelper::GetAudioVolumeRange(float volume) {
    using enum AudioVolumeRange;
    // The upper bounds are inclusive, and 0.01 itself is already Low. A device at step 5 of 15
    // gives 0.333, just over 0.33, and so Medium.
    return volume < quietestAudible ? Off : volume <= loudestLow ? Low : volume <= loudestMedium ? Medium : High;
}

} // namespace game
