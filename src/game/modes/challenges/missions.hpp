#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"

#include <memory>

namespace engine {
class Collider;
}

namespace game {

/// What a mission marker offers.
struct MissionData {
    int reward = 0;
    int missionIndex = 0;
};

/// A place on a map where a car that drives in is offered a mission.
class missionMarker : public engine::Component {
public:
    using Data = game::MissionData;

    static inline engine::StaticEvent<const Data&> OnEnterMission;
    static inline engine::StaticEvent<const Data&> OnExitMission;

    std::shared_ptr<const Data> _missionData;
    bool _carInTrigger = false;

    const Data& MissionData() const;

private:
    void onDisable() override { _carInTrigger = false; }
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void carLeft(engine::Ref<engine::Collider> other);
};

enum class MissionUIEvent { None = 0, StartMission = 1, FinishMission = 2, RestartRace = 3, AbortRace = 4 };

/// A control that tells whoever listens which mission step it stands for.
class MissionUIEvents : public engine::Component, public engine::ClickHandler {
public:
    static inline engine::StaticEvent<MissionUIEvent> OnClick;

    MissionUIEvent missionUIEvent = MissionUIEvent::None;

private:
    void onPointerClick(const engine::PointerEvent&) override { OnClick.raise(missionUIEvent); }
};

} // namespace game
