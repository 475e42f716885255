#pragma once

#include "engine/core/component.hpp"
#include "game/services/interstitial_source.hpp"

namespace game {

/// The HUD's respawn button, and the one way by which anything makes the player's car drivable again.
class resetButton : public engine::Component {
public:
    static inline engine::Ref<resetButton> instance;

    static inline engine::StaticEvent<> OnResetCar;           ///< After every reset but the car's first placement.
    static inline engine::StaticEvent<> OnResetCarDelayEvent; ///< At the end of every `Repair`.

    /// Repairs and places the car, unless the level has ended or the button is not interactive.
    void reset(InterstitialSource interstitialSource, bool fromCollisionManager);
    /// Without a place, the car goes to the hub's respawn pose.
    static void Repair(engine::Transform* respawn);
    void SetInteractive(bool flag) { _isInteractive = flag; }

private:
    void onCreate() override;

    bool _isInteractive = true;
};

} // namespace game
