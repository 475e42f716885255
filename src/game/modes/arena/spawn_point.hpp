#pragma once

#include "engine/core/object.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class Collider;
}

namespace game::arena {

/// A place where the arena puts a bot. It is busy for a while once taken, and for as long as something stands on it.
class SpawnPoint : public engine::Component {
public:
    static inline engine::StaticEvent<> OnSetBuisy; ///< On every write of `IsBusy`.

    engine::LayerMask _ignoreLayer = 0; ///< What does not occupy the point; the ground must be in it.
    engine::Vec3 _boxColliderSize{3.52f, 5.34f, 4.81f};
    float _isBuisyTimer = 3; ///< Seconds that the point stays busy at least.

    bool IsBusy() const { return _isBuisy; }
    void IsBusy(bool busy);

    /// Takes the point: busy at once.
    engine::Vec3 GetPoint();
    /// Makes its own box a trigger of that size, on a kinematic body.
    void SetParameters();
    /// Busy for a second, without telling anyone.
    void SetBuisyTemp();
    engine::Routine SetBuisyTempCoroutine();

private:
    static constexpr int probeEvery = 4; ///< Frames.

    void onStart() override { SetParameters(); }
    void onUpdate() override;
    void countBusyTime(bool occupied);

    bool _isBuisy = false;
    bool _isCollision = false;
    float _timer = 0;
    int _ticks = 0;
    std::optional<std::vector<engine::Collider*>> colliders; ///< What the last probe found.
};

} // namespace game::arena
