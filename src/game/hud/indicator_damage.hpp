#pragma once

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"
#include "game/hud/damaged_part.hpp"

namespace engine {
class Graphic;
}

namespace game {

class BounceAttention;

/// A plan of the car that pops up when a part is damaged, each part in the colour of the worst that it has suffered.
class indicatorDamage final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Graphic>> damageParts; ///< By `DamagedPart`.
    std::array<engine::Color, 3> damageCol;                ///< By `DamageLevel`.
    float max = 4;                                         ///< Seconds that it stays up.
    float time = max;                                      ///< Seconds left; new damage does not add to them.
    engine::Ref<BounceAttention> _engineBounceAttention;   ///< On the engine's image.

    /// A level never falls but by a repair.
    void setPartDamage(DamagedPart part, DamageLevel level);
    DamageLevel levelOf(DamagedPart part) const { return damage.at(static_cast<int>(part)); }
    /// Shows it. If the engine is beyond starting, it stays up and calls for a respawn until the repair.
    void NotifyKillEngine();
    static bool IsCanStartEngine();
    void repair();

private:
    void onStart() override;
    void onUpdate() override;

    void callForRespawn(bool calling);

    std::vector<DamageLevel> damage;
    bool _deactivationActive = true;
};

} // namespace game
