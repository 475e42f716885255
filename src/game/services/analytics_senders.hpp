/*
 * Declares the components that turn scene loads, clicks and control changes into analytics events.
 * Engine callbacks and subscribed events lead to private handlers, which call the senders, some of
 * them after a check. A dropdown reference has to be set before its component is created, and the
 * garage's back button before the component is enabled, because that is when the handlers
 * subscribe. Action names are read only when an event is sent.
 */
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"
#include "game/services/game_analytics.hpp"

#include <string>
#include <vector>

namespace engine {
// Forward declarations are enough for the references and handler signatures below; a source file
// that uses the controls includes their headers.
class Button;
class Dropdown;
class Scene;
class Slider;
enum class LoadMode;
} // namespace engine

namespace game {

class QVL_CarControllerV3;

/// Reports the sound settings on the first scene loads of a run that are neither boot nor menu.
class AudioAnalyticsSender : public engine::Component {
public:
    static constexpr const char* InitScene = "InitScene";
    static constexpr const char* MainMenuScene = "MainMenu";
    static constexpr int MaxAudioEvents = 2;

    void SendAudioEvent() { GameAnalytics::SendAudioSettingsEvent(); }

private:
    void onCreate() override;
    void onDestroy() override;
    void onSceneLoaded(engine::Scene& scene, engine::LoadMode mode);

    // Counts reports sent, not scenes loaded, and starts again at 0 with each new component.
    int _sendedAudioEvents = 0;
};

/// Reports the device once per installation.
class DeviceInfoAnalytics : public engine::Component {
public:
    static constexpr const char* EVENT_NAME = "DeviceInfo";
    // Holds 1 once the report is sent; changing the key would make every installation report
    // again.
    static constexpr const char* DEVICE_INFO_SENDED_PREFS_KEY = "DeviceInfoAnalytics.Sended";

    // When false, nothing goes out until other code calls SendDeviceInfo, which still sends
    // nothing if the report is already marked as sent.
    bool _sendOnStart = true;

    void SendDeviceInfo();
    static bool HasAlreadySent();
    static void MarkAsSent();

private:
    void onStart() override {
        if (_sendOnStart)
            SendDeviceInfo();
    }
};

/// Reports how the garage was opened and left.
class GarageAnalytics : public engine::Component {
public:
    engine::Ref<engine::Button> _backButton;

    void HanldeOpenGarage(std::string source);
    void SendCLoseGarageEvent(GarageCloseActionType actionType);
    static bool CheckIsMainMenu();

private:
    void onEnable() override;
    void onDisable() override;
    void subscribe(bool on);
    void openedByHand() { HanldeOpenGarage("manual"); }
    void openedByFlow() { HanldeOpenGarage("flow"); }
    void closedWithCar() { SendCLoseGarageEvent(GarageCloseActionType::SpawnCar); }
    // The car passed in is not needed, because the close event compares against the session's
    // CurCar.
    void onCarSwapped(QVL_CarControllerV3&) { closedWithCar(); }
    void closedWithCarOutsideMenu();
    void closedForCustomizationOutsideMenu();

    // The session's CurCar as it was at the last opening; 0 until then.
    int _currentCar = 0;
};

// The first-session hooks pass an action name on to a sender that this game leaves silent.

class SendFirstSessionEventOnButtonClick : public engine::Component, public engine::ClickHandler {
public:
    std::string _action;

    void SendEvent() { GameAnalytics::SendFirstSessionEvent(_action); }

private:
    void onPointerClick(const engine::PointerEvent&) override { SendEvent(); }
};

// Entries are matched by their place in the vector, so keep them in the order of the dropdown's
// options.
struct DropdownOptionAnalyticsEvent {
    int Index = 0;
    std::string ActionName;
};

/// Marks a dropdown's open list.
class DropdownListMarker : public engine::Component {};

class SendFirstSessionEventOnDropdown : public engine::Component, public engine::ClickHandler {
public:
    engine::Ref<engine::Dropdown> _dropdown;
    std::string _dropdownClickActionName;
    std::vector<DropdownOptionAnalyticsEvent> _dropdownOptions;

private:
    void onCreate() override;
    void onPointerClick(const engine::PointerEvent&) override;
    void onValue(int value);
};

class SendFirstSessionEventOnDropdownDefault : public engine::Component, public engine::ClickHandler {
public:
    engine::Ref<engine::Dropdown> _dropdown;
    std::string _dropdownClickActionName;
    // This switch and _sendOptionSelect are independent: with both on, one pick sends the general
    // action and then the option's own.
    bool _sendAnyOptionSelected = false;
    std::string _anyOptionSelectedActionName;
    bool _sendOptionSelect = false;
    std::vector<DropdownOptionAnalyticsEvent> _dropdownOptions;

private:
    void onCreate() override;
    void onPointerClick(const engine::PointerEvent&) override;
    void onValue(int value);
};

class SendFirstSessionEventOnSlider : public engine::Component, public engine::PressHandler {
public:
    engine::Ref<engine::Slider> _slider;
    std::string _actionName;

private:
    // Reports on release of the pointer rather than on each change of value, so one drag gives one
    // event.
    void onPointerUp(const engine::PointerEvent&) override { GameAnalytics::SendFirstSessionEvent(_actionName); }
};

/// Reports the time-limited event's pre-start window.
class TlePreStartWindowAnalytics : public engine::Component {
public:
    // A close is reported as "play" for unlocked and as "reward" for openedByReward.
    enum class CarSelectedType { unlocked, openedByReward };

    void OnPreStartWindowOpened(const std::string& tleName);
    void OnPreStartWindowClosedByCarSelection(const std::string& tleName, CarSelectedType carSelectedType);
    void OnPreStartWindowClosedBackButton(const std::string& tleName);
};

} // namespace game
