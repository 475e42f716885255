#pragma once

#include "engine/core/component.hpp"

namespace game {

class truckScenario;
class runForLifeScenario;
class wipeOutScenario;
class twoTrucksScenario;
class fallRocksScenario;

/// Holds the challenges that a free-roam scene has placed in it, and sets them up again whenever the player's car is
/// fully repaired.
class scenarioManager : public engine::Component {
public:
    static inline engine::Ref<scenarioManager> instance;

    engine::Ref<truckScenario> scenarioTruck;
    engine::Ref<runForLifeScenario> scenarioRunForLife;
    engine::Ref<wipeOutScenario> scenarioWipeOut;
    engine::Ref<twoTrucksScenario> scenarioTwoTrucks;
    engine::Ref<fallRocksScenario> scenarioFallRocks;
    engine::Ref<engine::Object> overlayUI; ///< Hidden once the challenge is under way.
    engine::Ref<engine::Object> defCam;    ///< Shown then.
    bool pauseOnStart = false;             ///< The scene waits, stopped, for `startScenario`.
    bool useDynamicCollision = false;

    void startScenario();
    /// Each challenge that is set, in a fixed order.
    void repair();

private:
    void onCreate() override;
    void onDestroy() override;
};

} // namespace game
