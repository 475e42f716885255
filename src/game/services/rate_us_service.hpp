#pragma once

#include "engine/core/component.hpp"
#include "game/state/save/progress_records.hpp"
#include "game/state/session_data.hpp"

namespace game {

/// Counts what leads up to asking the player for a rating.
class RateUsService : public engine::Component {
public:
    /// Before anything else. Both records outlive the service.
    void Initialize(RateUsProgressData& rateUsProgressData, RateUsData& sessionData) {
        _rateUsProgressData = &rateUsProgressData;
        _sessionData = &sessionData;
    }

    void TriggerLevelStartEvent() { addToCounter(_rateUsProgressData->LevelStartTriggerCount); }
    void TriggerNewCarUnlockedEvent() { addToCounter(_rateUsProgressData->CarUnlockedTriggerCount); }

private:
    RateUsProgressData* _rateUsProgressData = nullptr;
    RateUsData* _sessionData = nullptr;
};

} // namespace game
