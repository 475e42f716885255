#include "game/services/audio_analytics_helper.hpp"

#include "engine/platform/device.hpp"

namespace game {
namespace {

using namespace engine;

// Volumes, 0..1.
constexpr float quietestAudible = 0.01f;
constexpr float loudestLow = 0.33f;
constexpr float loudestMedium = 0.66f;

RingerModeType modeOf(Ringer ringer) {
    return ringer == Ringer::Silent    ? RingerModeType::Silent
           : ringer == Ringer::Vibrate ? RingerModeType::Vibrate
                                       : RingerModeType::Normal;
}

} // namespace

AudioStatus AudioAnalyticsHelper::GetAudioStatusForAnalytics(float gameVolumePercent) {
    const DeviceInfo& device = Device::info();
    const AudioVolumeRange game = GetAudioVolumeRange(gameVolumePercent);
    if (device.platform != Platform::Android)
        return {.Result = AudioFetchResult::InitError, .GameVolumeRange = game};
    return {AudioFetchResult::Success, modeOf(device.ringer), GetAudioVolumeRange(device.musicVolume), game};
}

AudioVolumeRange AudioAnalyticsHelper::GetAudioVolumeRange(float volume) {
    using enum AudioVolumeRange;
    return volume < quietestAudible ? Off : volume <= loudestLow ? Low : volume <= loudestMedium ? Medium : High;
}

} // namespace game
