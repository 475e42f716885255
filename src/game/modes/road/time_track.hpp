#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

#include <string>
#include <vector>

namespace qtx {
class ObjectPool;
}

namespace game {

class EndlessRoadScenarioContentSwitcher;
class QVL_CarControllerV3;
class TimeBonusView;
class TimeTrackScenarioView;
class TimerPlaytime;

/// The countdown of a timed straight run: the level's time, shown on the HUD, stopped at the finish; running out
/// respawns the car, which starts the run again.
class TimeTrackController : public engine::Component {
public:
    static constexpr float lowTime = 10; ///< Seconds; under it the HUD hurries the player.

    static inline engine::Ref<TimeTrackController> s_instance;

    engine::Ref<EndlessRoadScenarioContentSwitcher> _endlessRoadScenarioContentSwitcher;
    engine::Ref<TimerPlaytime> _trackTimer;
    engine::Ref<TimeTrackScenarioView> _view;
    bool _passFinish = false;

    void Initialize();
    /// The level's full time again.
    void Reload();
    static void AddTime(float time);

private:
    void onCreate() override { s_instance = *this; }
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onTimeUp();
    void onCrossFinish();
    float levelTime();
};

/// A pick-up on the road that adds seconds to the countdown, once until it is reloaded.
class TimeBonus : public engine::Component {
public:
    float _addTime = 10;
    engine::Ref<TimeBonusView> _timeBonusView; ///< Its mark on the HUD's progress bar; may be missing.

    void Initialize(engine::Ref<TimeBonusView> view) { _timeBonusView = std::move(view); }
    void Reload();

private:
    void onTriggerEnter(engine::Collider& other) override;
};

/// Lays the time bonuses: all of them between the start and the finish, or one after another ahead of the car on a
/// road without a finish.
class TimeBonusSpawner : public engine::Component {
public:
    bool _infinitySpawn = false;
    engine::Ref<qtx::ObjectPool> _pool;
    engine::Ref<engine::Transform> _startPoint;
    engine::Ref<engine::Transform> _finishPoint;
    std::vector<float> _lanes{-3, 0, 3};
    float _distanceBtwBonus = 100;
    engine::Ref<engine::Transform> _car;
    engine::Vec3 _lastSpawnBonusPosition{0};
    std::string _bonusPoolTag = "TimeBonus";

    const std::vector<engine::Ref<class TimeBonus>>& TimeBonus() const { return _timeBonus; }

    void Initialize();
    void Reload();

private:
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onCarChanged(QVL_CarControllerV3& car);
    /// The next bonus, `_distanceBtwBonus` on from the last.
    class TimeBonus* layNext();

    std::vector<engine::Ref<class TimeBonus>> _timeBonus;
};

} // namespace game
