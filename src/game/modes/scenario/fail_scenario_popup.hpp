#pragma once

#include "engine/core/component.hpp"

namespace game {

/// The popup of a failed level, which offers another car or a skip for a rewarded ad. Nothing opens it: it hides
/// itself whenever it is enabled.
class FailScenarioPopUp : public engine::Component {
public:
    enum class FailScenarioPopUpCategory { None, FailPopUp, SkipComplete, AdNotReady };

    static inline engine::StaticEvent<> OnClickSkip;

    engine::Ref<engine::Object> _root;
    engine::Ref<engine::Object> _failPopUp;
    engine::Ref<engine::Object> _skipText;
    engine::Ref<engine::Object> _adNotReadyPopUp;

    void SetActivePanel(FailScenarioPopUpCategory category);
    void ClosePanel();
    void ChangeCar();
    /// Shows a rewarded ad, if one is ready, which completes the level.
    void Skip();
    void SkipSucssessed();
    bool NowShow() const { return false; }

private:
    void onEnable() override;
    void closeRoot();
};

} // namespace game
