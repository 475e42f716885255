#pragma once

#include "engine/core/component.hpp"

namespace game {

/// The scene's volume knobs, and what slow motion, water and the cabin do to all that is heard. Volumes are in dB.
class Bus final : public engine::Component {
public:
    static constexpr float silence = -80;
    static constexpr float openAirReverb = -11.4f;
    static constexpr float tunnelReverb = 10;
    static constexpr float normalPitch = 0.5f; ///< Of the pitch parameter, at full speed.

    static constexpr const char* noPitchPath = "bus:/Rid Ozav/NoPitch";
    static constexpr const char* pitchParameter = "MainPitch";
    static constexpr const char* inCarParameter = "InCar";

    static inline engine::Ref<Bus> instance;

    float volumeSaved = 0; ///< The player's choice, to come back to after muting.
    float busVolume = 0;
    float busNoPitchVolume = 0;
    float reverbVolume = openAirReverb;
    float pitch = normalPitch; ///< As last set.
    float inCar = 0;           ///< 1 in the driver's view.
    bool menu = false;         ///< Only the volumes are set.

    /// Silences the scene or brings the player's volume back. Does nothing in a scene without a bus.
    static void setSceneMuted(bool muted);
    static float decitbelToLinear(float decibels);

    void SetVolume(float decibels) { busVolume = busNoPitchVolume = decibels; }
    /// These take a slider's position.
    void SetVolume01(float position);
    void SetBusVolume01(float position);

    void insideTunnel() { reverbVolume = tunnelReverb; }
    void outsideTunnel() { reverbVolume = openAirReverb; }
    void insideCar() { inCar = 1; }
    void outsideCar() { inCar = 0; }

private:
    void onCreate() override { instance = this; }
    void onStart() override;
    void onUpdate() override;
};

} // namespace game
