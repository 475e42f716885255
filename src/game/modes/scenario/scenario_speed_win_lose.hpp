#pragma once

#include "engine/core/component.hpp"

namespace game {

/// Turns the passing of a speed marker into the end of its level. It does nothing while another level is played.
class ScenarioSpeedWinLose : public engine::Component {
public:
    int _index = 0;    ///< The level that the marker belongs to.
    bool _cam = false; ///< Something has entered the marker during that level.
    engine::Ref<engine::Object> _reachSpeed;
    engine::Ref<engine::Object> _notRaeachSpeed;
    engine::Ref<engine::Object> _finish;

    /// Reveals the level's finish.
    void ReachSpeed() { showVerdict(true); }
    /// Hides it again, so that the player must try once more.
    void NotReachSpeed() { showVerdict(false); }
    /// Shows neither verdict.
    void DisableWinLose();

private:
    void onStart() override { DisableWinLose(); }
    void onTriggerEnter(engine::Collider& other) override;
    bool isOfThisLevel() const;
    void showVerdict(bool reached);
};

} // namespace game
