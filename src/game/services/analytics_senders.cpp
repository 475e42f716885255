/*
 * Turns scene loads, clicks, dropdown changes and window callbacks into analytics events through
 * GameAnalytics; the device report goes straight to the product channel of AnalyticsService
 * instead. Components subscribe to their sources when created or enabled, and their handlers drop
 * what should not count before sending. The garage sender also carries state from one event to
 * another: opening remembers the current car, and leaving compares against it.
 */
#include "game/services/analytics_senders.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/screen.hpp"
#include "engine/platform/services/analytics_service.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/dropdown.hpp"
#include "framework/scene_flow/scene_loader.hpp"
#include "game/garage/garage_buttons.hpp"
#include "game/menus/main_menu_buttons.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

#include <fmt/format.h>

namespace game {

using namespace engine;

namespace {

// Looks the action up by its position in the list and gives null for a value outside it: with
// three options, 2 finds the last and 3 finds none. The pointer leads into the vector, so use it
// before the vector changes.
const std::string* actionAt(const std::vector<DropdownOptionAnalyticsEvent>& options, int value) {
    if (value < 0 || value >= std::ssize(options))
        return nullptr;
    return &options[value].ActionName;
}

} // namespace

void AudioAnalyticsSender::onCreate() {
    Scene::loaded().add(this, &AudioAnalyticsSender::onSceneLoaded);
}

void AudioAnalyticsSender::onDestroy() {
    Scene::loaded().remove(this, &AudioAnalyticsSender::onSceneLoaded);
}

void AudioAnalyticsSender::onSceneLoaded(Scene& scene, LoadMode) {
    // Skipped loads do not use up the limit: if InitScene, MainMenu, a race, MainMenu and two more
    // races load in turn, the first two races report and the third does not.
    if (scene.name() == MainMenuScene || scene.name() == InitScene || _sendedAudioEvents >= MaxAudioEvents)
        return;
    SendAudioEvent();
    ++_sendedAudioEvents;
}

bool DeviceInfoAnalytics::HasAlreadySent() {
    return Preferences::getInt(DEVICE_INFO_SENDED_PREFS_KEY) == 1;
}

void DeviceInfoAnalytics::MarkAsSent() {
    Preferences::setInt(DEVICE_INFO_SENDED_PREFS_KEY, 1);
    // Flushed at once rather than left to a later save, since losing the mark would send the
    // report again.
    Preferences::flush();
}

void DeviceInfoAnalytics::SendDeviceInfo() {
    if (HasAlreadySent())
        return;
    const DeviceInfo& device = Device::info();
    const Vec2i display = Screen::displaySize();
    try {
        AnalyticsService::of(AnalyticsService::Channel::Product)
            .logEvent(EVENT_NAME, {{"RAM", std::int64_t{device.memoryMegabytes}},
                                   {"DeviceModel", device.model},
                                   {"Processor", device.processor},
                                   {"GraphicProcessor", device.graphicsDevice},
                                   {"ScreenResolution", fmt::format("{}x{}", display.x, display.y)}});
    } catch (const std::exception& failure) {
        // Tried again at the next start.
        Log::warning("[DeviceInfoAnalytics] {}", failure.what());
        // Leaves before MarkAsSent, so the installation still counts as unreported.
        return;
    }
    MarkAsSent();
}

void GarageAnalytics::onEnable() {
    subscribe(true);
}

void GarageAnalytics::onDisable() {
    subscribe(false);
}

// One list serves both directions, so each handler added on enable is also removed on disable; add
// a new source here to keep the two in step. The back button is heard only if it is assigned
// before the component is enabled.
void GarageAnalytics::subscribe(bool on) {
    const auto link = [this, on](auto& event, auto handler) {
        on ? event.add(this, handler) : event.remove(this, handler);
    };
    link(gameplayManager::OnShowCarSelection, &GarageAnalytics::openedByHand);
    link(MainMenuScenarioTransition::OnClick, &GarageAnalytics::openedByFlow);
    link(MainMenuFreeroamTransition::OnClick, &GarageAnalytics::openedByFlow);
    link(RaceButton::OnClick, &GarageAnalytics::closedWithCarOutsideMenu);
    link(TuningButton::OnClick, &GarageAnalytics::closedForCustomizationOutsideMenu);
    link(gameplayManager::OnCastomizationOpen, &GarageAnalytics::closedForCustomizationOutsideMenu);
    link(gameplayManager::OnChangeCar, &GarageAnalytics::onCarSwapped);
    // The back button and a change of car report a close in the main menu too, while the race and
    // customization handlers check the scene first.
    if (_backButton)
        link(_backButton->clicked, &GarageAnalytics::closedWithCar);
}

void GarageAnalytics::closedWithCarOutsideMenu() {
    if (!CheckIsMainMenu())
        closedWithCar();
}

void GarageAnalytics::closedForCustomizationOutsideMenu() {
    if (!CheckIsMainMenu())
        SendCLoseGarageEvent(GarageCloseActionType::OpenCustomization);
}

void GarageAnalytics::HanldeOpenGarage(std::string source) {
    GameAnalytics::SendOpenGarageEvent(source);
    _currentCar = GameContext::Instance->SessionData.CurCar;
}

// The first argument tells whether the car is still the one remembered at opening: opened with car
// 3, it is true on leaving with 3 and false with 5.
void GarageAnalytics::SendCLoseGarageEvent(GarageCloseActionType actionType) {
    GameAnalytics::SendCloseGarageEvent(_currentCar == GameContext::Instance->SessionData.CurCar, actionType);
}

bool GarageAnalytics::CheckIsMainMenu() {
    return qtx::SceneLoader::GetCurrentScene() == qtx::Scenes::MainMenu;
}

void SendFirstSessionEventOnDropdown::onCreate() {
    _dropdown->changed.add(this, &SendFirstSessionEventOnDropdown::onValue);
}

void SendFirstSessionEventOnDropdown::onPointerClick(const PointerEvent&) {
    GameAnalytics::SendFirstSessionEvent(_dropdownClickActionName);
}

void SendFirstSessionEventOnDropdown::onValue(int value) {
    // A value set by code while the list is closed is not the player's choice and goes unreported.
    // This relies on the change arriving before the list closes.
    if (!_dropdown->isOpen())
        return;
    if (const std::string* action = actionAt(_dropdownOptions, value))
        GameAnalytics::SendFirstSessionEvent(*action);
}

void SendFirstSessionEventOnDropdownDefault::onCreate() {
    _dropdown->changed.add(this, &SendFirstSessionEventOnDropdownDefault::onValue);
}

void SendFirstSessionEventOnDropdownDefault::onPointerClick(const PointerEvent&) {
    GameAnalytics::SendFirstSessionEvent(_dropdownClickActionName);
}

void SendFirstSessionEventOnDropdownDefault::onValue(int value) {
    // A pick from the open list, which carries the marker, and not a value set by code.
    const Object* list = _dropdown->popup();
    if (!list || !list->getInChildren<DropdownListMarker>())
        return;
    // Sent for any pick, even one without an entry in _dropdownOptions, and ahead of the option's
    // own action, so one pick can send two events.
    if (_sendAnyOptionSelected)
        GameAnalytics::SendFirstSessionEvent(_anyOptionSelectedActionName);
    if (const std::string* action = actionAt(_dropdownOptions, value); action && _sendOptionSelect)
        GameAnalytics::SendFirstSessionEvent(*action);
}

void TlePreStartWindowAnalytics::OnPreStartWindowOpened(const std::string& tleName) {
    // No button has been pressed yet, so the text "null" fills its place.
    GameAnalytics::SendTlePreStartScreenEvent(GameAnalytics::TlePreStartScreenAction::show, tleName, "null");
}

void TlePreStartWindowAnalytics::OnPreStartWindowClosedByCarSelection(const std::string& tleName,
                                                                      CarSelectedType carSelectedType) {
    // A type that matches neither case gives null, and then no close event goes out.
    const char* button = carSelectedType == CarSelectedType::unlocked         ? "play"
                         : carSelectedType == CarSelectedType::openedByReward ? "reward"
                                                                              : nullptr;
    if (button)
        GameAnalytics::SendTlePreStartScreenEvent(GameAnalytics::TlePreStartScreenAction::close, tleName, button);
}

void TlePreStartWindowAnalytics::OnPreStartWindowClosedBackButton(const std::string& tleName) {
    GameAnalytics::SendTlePreStartScreenEvent(GameAnalytics::TlePreStartScreenAction::close, tleName, "exit");
}

} // namespace game
