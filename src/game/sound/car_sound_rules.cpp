/*
 * Decides from plain readings what should be heard, and leaves the playing to the caller. The drop
 * detector carries state from frame to frame; the suspension check keeps its history in the
 * caller's array; the surface and crash rules depend on their arguments alone.
 */
#include "game/sound/car_sound_rules.hpp"

#include "engine/core/time.hpp"
#include "game/vehicles/car/wheel_collider.hpp"

namespace game {

using namespace engine;

namespace {

constexpr int dirtGround = 2;
constexpr float dirtSlip = 0.1f;
constexpr float roadSlip = 0.2f;

// km/h.
constexpr float crawlingSpeed = 1;
constexpr float slowCrashSpeed = 40;
constexpr float fastCrashSpeed = 80;
constexpr float maxSummedSpeed = 130;

} // namespace

// Compares samples at least `Interval` apart, not neighbouring frames. With a threshold of 1000,
// 6000 rpm followed by 4900 at the next sample is a drop of 1100 and returns true, for that one
// call.
bool FmodRpmDropDetector::Update(float rpm, float speed) {
    _timer += Time::delta();
    if (_timer < Interval)
        return false;
    // The first sample after a reset has nothing to be compared with, so it cannot report a drop.
    const bool hasDropped = _hasSample && speed >= MinSpeed && _previousRpm - rpm >= Threshold;
    _previousRpm = rpm;
    _timer = 0;
    _hasSample = true;
    return hasDropped;
}

void FmodRpmDropDetector::Reset() {
    _hasSample = false;
    _timer = 0;
    _previousRpm = 0;
}

std::optional<float> SuspensionAudioModule::Update(std::span<const Ref<WheelController>> wheels,
                                                   std::span<float> previousLoads, float threshold) const {
    std::optional<float> volume;
    for (std::size_t i = 0; i < std::min({_wheelCount, wheels.size(), previousLoads.size()}); ++i) {
        if (!wheels[i])
            continue;
        const float load = wheels[i]->load() / _loadNormalizer;
        // Needs both a high load and a jump in either direction: 3000 N over a normaliser of 10000
        // is 0.3, which passes a threshold of 0.2, and a previous 0.15 makes the change 0.15,
        // above a delta of 0.1. If several wheels qualify, the last one sets the volume.
        if (load > threshold && std::abs(load - previousLoads[i]) > _deltaThreshold)
            volume = clamp01(load / threshold);
        // Stored even without a thump, so that the next call measures the change since this one.
        previousLoads[i] = load;
    }
    return volume;
}

SurfaceAudioSnapshot evaluateSurfaces(std::span<const Ref<QVL_WheelCollider>> wheels, float speed, bool inMud,
                                      bool inWater) {
    if (speed < crawlingSpeed)
        return {};
    // Water drowns out the tyres: dirt and drift stay false here, while mud is still reported.
    if (inWater && speed > crawlingSpeed)
        return {.AnyWater = true, .AnyMud = inMud};

    SurfaceAudioSnapshot surfaces{.AnyMud = inMud};
    for (const Ref<QVL_WheelCollider>& wheel : wheels) {
        if (!wheel || !wheel->_wheelController)
            continue;
        surfaces.AnyDirt |= wheel->groundIndex == dirtGround;
        const float threshold = surfaces.AnyDirt ? dirtSlip : roadSlip;
        const WheelController& tyre = *wheel->_wheelController;
        // Sideways slip counts in both directions, forward slip only when positive.
        surfaces.IsDrift |= std::abs(tyre.sideFriction.slip) > threshold || tyre.forwardFriction.slip > threshold;
    }
    return surfaces;
}

FmodEmitterId pickCrash(float vehicleSpeed, float extraSpeed, bool noAdditionSpeed) {
    const float sum = vehicleSpeed + extraSpeed;
    // With the flag set, a car at 60 meeting something at 90 sums to 150, above 130, so 60 alone
    // counts and gives the middling Crash; without the flag 150 gives CrashFast. Exactly 40 and
    // exactly 80 are both middling.
    const float impactSpeed = noAdditionSpeed && sum > maxSummedSpeed ? vehicleSpeed : sum;
    if (impactSpeed > fastCrashSpeed)
        return FmodEmitterId::CrashFast;
    return impactSpeed < slowCrashSpeed ? FmodEmitterId::CrashSlow : FmodEmitterId::Crash;
}

} // namespace game
