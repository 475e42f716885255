#pragma once

#include "engine/core/ref.hpp"
#include "game/sound/emitter_id.hpp"

#include <optional>
#include <span>

namespace engine {
class WheelController;
}

namespace game {

class QVL_WheelCollider;

/// Notices the revs falling sharply, as they do at a gear change or when the driver lifts.
class FmodRpmDropDetector {
public:
    float Threshold = 1000; ///< The least drop from one sample to the next, in rpm.
    float Interval = 0.1f;  ///< Seconds between samples.
    float MinSpeed = 0;     ///< km/h below which no drop counts.

    /// Once a frame.
    bool Update(float rpm, float speed);
    void Reset();

private:
    float _timer = 0;
    float _previousRpm = 0;
    bool _hasSample = false;
};

/// Hears a thump in a wheel's load jumping.
struct SuspensionAudioModule {
    std::size_t _wheelCount = 0;
    float _loadNormalizer = 1; ///< Newtons that count as a load of 1.
    float _deltaThreshold = 0; ///< The change of that load that is a jump.

    /// The volume of the thump in this frame, if there is one. `previousLoads` takes the present loads.
    std::optional<float> Update(std::span<const engine::Ref<engine::WheelController>> wheels,
                                std::span<float> previousLoads, float threshold) const;
};

/// What the tyres are doing to the ground.
struct SurfaceAudioSnapshot {
    bool IsDrift = false;
    bool AnyDirt = false;
    bool AnyWater = false;
    bool AnyMud = false;
};

/// `speed` is in km/h.
SurfaceAudioSnapshot evaluateSurfaces(std::span<const engine::Ref<QVL_WheelCollider>> wheels, float speed, bool inMud,
                                      bool inWater);

/// The sound of the car hitting something that moves; both speeds are in km/h.
FmodEmitterId pickCrash(float vehicleSpeed, float extraSpeed, bool noAdditionSpeed);

} // namespace game
