#pragma once

#include "engine/core/component.hpp"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

class ResultScreenIntroPlayer;
class RewardListPresenter;

/// The result screen's buttons, scenario line and no-ad popup. It only raises events; the presenter decides.
class ResultScreenWindow : public engine::Component {
public:
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Button> _homeButton;
    engine::Ref<engine::Button> _restartButton;
    engine::Ref<engine::Button> _rewardedButton;
    engine::Ref<engine::Text> _levelInfoText;
    engine::Ref<engine::Button> _noAdButton;
    engine::Ref<engine::Object> _noAdPopup;

    engine::Event<> OnNextButtonClicked;
    engine::Event<> OnHomeButtonClicked;
    engine::Event<> OnRestartButtonClicked;
    engine::Event<> OnDoubleFinishPointsButtonClicked;
    engine::Event<> OnNoAdButtonClicked;

    void SetLevelInfoText(std::string_view text);
    void SetNextButtonAvailable(bool available);
    void SetRestartButtonAvailable(bool available);
    void SetRewardedButtonAvailable(bool available);
    void Open();
    void Close();
    void ShowNoAdPopup();
    void CloseNoAdPopup();
    void SetBusy(bool) {}

private:
    void onCreate() override;
};

/// Closes every finished scenario level: the scenario's line, the intro with the level bar, the reward list, and the
/// ways on. It lives on the game's context; the finish flow calls `Show` with game time stopped.
class ResultScreenPresenter : public engine::Component {
public:
    engine::Ref<ResultScreenWindow> _window;
    engine::Ref<RewardListPresenter> _rewardListPresenter;
    engine::Ref<ResultScreenIntroPlayer> _introPlayer;

    /// For the level just finished, which `SessionData::ScenarioArgs` names.
    void Show();
    /// Every way out comes through here: the level bar's next showing starts from the present total.
    void Close();

private:
    void onCreate() override;
    void onDestroy() override;

    void onHome();
    void onDoubleFinishPoints();
    void onNext();
    void onNoAd();
    void onDoubleFinishPointsGranted();
    void onDoubleFinishPointsFailed();
};

} // namespace game
