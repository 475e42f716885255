#pragma once

#include "engine/core/component.hpp"
#include "engine/core/prefab.hpp"
#include "game/services/analytics_senders.hpp"
#include "game/state/save/time_limited_events_data.hpp"

namespace engine {
class Button;
class RectTransform;
class SpriteImage;
class Sprite;
class Text;
} // namespace engine

namespace game {

struct CarData;
struct ScenarioData;

using EventData = TimeLimitedEventsData::EventData;
using EventTimingInfo = TimeLimitedEventsData::EventTimingInfo;

/// One event's row in the events window: its name, stages, when it starts or ends, and its begin button.
class TimeLimitedEventViewElement : public engine::Component {
public:
    engine::Ref<engine::Text> _levelNameText;
    engine::Ref<engine::Text> _durationText;
    engine::Ref<engine::SpriteImage> _eventImage;
    engine::Ref<engine::Button> _beginButton;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Object> _lock;
    engine::Ref<engine::Object> _goText;

    /// Not while the event is closed.
    engine::Event<const EventData&> OnBeginButtonPressed;

    /// `eventData` is an element of the save record's table.
    void Initialize(const EventData& eventData, std::shared_ptr<const ScenarioData> scenarioData,
                    const EventTimingInfo& timing);
    bool IsClosed() const { return _isClosed; }

    /// "05:03:09" under a day, "1 DAYS 23:00:00" from one; a negative span reads as zero.
    static std::string FormatRemaining(engine::Duration remaining);

private:
    void onCreate() override;
    void onUpdate() override;

    void ApplyTiming(const EventTimingInfo& timing);
    void onBegin();

    const EventData* _eventData = nullptr;
    std::shared_ptr<const ScenarioData> _scenarioData;
    double _nextRefreshTime = 0; ///< Real seconds.
    bool _isClosed = false;
};

/// What the start screen offers: one car, with a picture and what pressing it does.
class CarSelectionOptionView {
public:
    engine::Ref<engine::Object> _root; ///< May be missing; the button is then shown and hidden itself.
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::SpriteImage> _icon;
    engine::Ref<engine::Text> _carDescriptionText;

    engine::Button* Button() const;
};

/// Before an event: its name over its own picture, and the event's car, which an ad may unlock on the spot.
class TimeLimetedEventsPrestartScreen : public engine::Component {
public:
    using CarSelectedType = TlePreStartWindowAnalytics::CarSelectedType;

    struct PrestartScreenBackgroundsHolder {
        std::string EventName;
        std::shared_ptr<engine::Sprite> Background;
    };

    std::vector<PrestartScreenBackgroundsHolder> _prestartScreenBackgroundsHolders;
    engine::Ref<engine::SpriteImage> _background;
    engine::Ref<engine::Text> _header;
    engine::Ref<engine::Button> _closeButton;
    std::optional<CarSelectionOptionView> _eventCarOption;
    engine::Ref<TlePreStartWindowAnalytics> _tlePreStartWindowAnalytics;

    engine::Event<int /*carId*/, CarSelectedType> OnCarSelected;

    bool IsConfigured() const { return _eventCarOption && _eventCarOption->Button(); }
    void Show(const EventData& eventData, std::shared_ptr<const ScenarioData> scenarioData);
    void Hide();

    /// Empty without a car.
    static std::string Description(const CarData* car);

private:
    void onCreate() override;
    void onDestroy() override;

    void SetupOption(int carId);
    CarData* FindCar(int carId) const;
    void OnCloseClicked();
    void OnEventCarClicked();
    void SelectCar(int carId);
    void UnlockByReward(int carId);
    std::string analyticsName() const;

    const EventData* _currentEventData = nullptr;
    std::shared_ptr<const ScenarioData> _currentScenarioData;
    bool _isWaitingForReward = false;
};

/// The list of time-limited events, from the main menu. Only the running one can be begun.
class TimeLimitedEventsWindow : public engine::Component {
public:
    std::vector<std::shared_ptr<const ScenarioData>> _scenarios; ///< That events may name.
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::RectTransform> _content; ///< Holds the rows.
    engine::Prefab _prefab;                      ///< A row; its root carries a `TimeLimitedEventViewElement`.
    engine::Ref<TimeLimetedEventsPrestartScreen> _prestartScreen; ///< May be missing.

    void OpenWindow();
    void CloseWindow();
    /// Builds the rows anew, as each opening does.
    void RefreshEventView();
    /// Begins the run, with the chosen car as the session's.
    void StartEventScenario(std::shared_ptr<const ScenarioData> scenario, int carId);

    const std::vector<engine::Ref<TimeLimitedEventViewElement>>& rows() const { return _eventViewElements; }

private:
    void onCreate() override;
    void onEnable() override { RefreshEventView(); }
    void onDestroy() override;

    void ClearRows();
    std::shared_ptr<const ScenarioData> FindScenario(const EventData& eventData) const;
    void EventViewElement_OnBeginButtonPressed(const EventData& eventData);
    void PrestartScreen_OnCarSelected(int carId, TimeLimetedEventsPrestartScreen::CarSelectedType type);

    std::vector<engine::Ref<TimeLimitedEventViewElement>> _eventViewElements;
    const EventData* _pendingEventData = nullptr;
    std::shared_ptr<const ScenarioData> _pendingScenarioData;
};

/// For developers: ends the running event now, so that the next one begins.
class TimeLimitedEventsDebugSkipButton : public engine::Component {
public:
    engine::Ref<engine::Button> _skipButton;
    engine::Ref<TimeLimitedEventsWindow> _timeLimitedEventsWindow; ///< Of its own object if not set.

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onClick();
};

/// Hides the main menu's events button while the save record switches the events off.
class TLEButtonDisablerFromRemote : public engine::Component {
private:
    void onCreate() override;
};

} // namespace game
