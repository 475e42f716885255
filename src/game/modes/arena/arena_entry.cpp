/*
 * Carries the player's arena choices from the menus to the match through the session's
 * ArenaGameSettings. The window loads its selectors from those settings on start, and StartArena
 * writes them back before it loads the scene. Between the two, a selector reports its value
 * through OnValueChanged, which its text view and the mode descriptions listen to. Those listeners
 * subscribe in onCreate, so that they are in place when the selectors first raise the event from
 * onStart.
 */
#include "game/modes/arena/arena_entry.hpp"

#include "engine/ui/controls/button.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/localization/localization_manager.hpp"
#include "framework/scene_flow/scene_loader.hpp"
#include "game/menus/loading_screen.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/state/game_context.hpp"
#include "game/state/save/player_progress.hpp"
#include "game/state/scene_loader_service.hpp"

#include <fmt/format.h>

namespace game {

using namespace engine;
using qtx::LocalizationManager;

void ArenaButton::onCreate() {
    // Read once, at creation; a switch turned on later does not bring the object back from here.
    if (!GameContext::Instance->PlayerProgress().ArenaSettingsData.Active)
        object().setActive(false);
}

void ArenaEnterButton::onCreate() {
    if (_button)
        _button->clicked.add(this, &ArenaEnterButton::EnterArena);
}

void ArenaEnterButton::onEnable() {
    // Paired with the removal in onDisable, so a hidden button does not react to a language
    // change; enabling it again rewrites the text with the current record.
    LocalizationManager::OnLanguageLoaded.add(this, &ArenaEnterButton::onLanguage);
    // The menu may come up before the first language table has arrived.
    if (LocalizationManager::loaded_text_lang() != qtx::Languages::Language::None)
        showDestroyed();
}

void ArenaEnterButton::onDisable() {
    LocalizationManager::OnLanguageLoaded.remove(this, &ArenaEnterButton::onLanguage);
}

void ArenaEnterButton::showDestroyed() {
    if (_destroyedText)
        _destroyedText->setText(fmt::format("{}: {}", LocalizationManager::GetString("ArenaMenu/Destroyed"),
                                            GameContext::Instance->PlayerProgress().ArenaRecord.MaxDestroyedInGeneral));
}

void ArenaEnterButton::EnterArena() {
    if (_menuController)
        _menuController->MenuPanelsBase_OnClick(MenuPanelType::ArenaModeSelection);
}

void ValueSelector::onStart() {
    // Raises OnValueChanged as well, so listeners get the authored value before any button is
    // pressed.
    UpdateDisplay();
    if (_leftButton)
        _leftButton->clicked.add(this, &ValueSelector::DecreaseValue);
    if (_rightButton)
        _rightButton->clicked.add(this, &ValueSelector::IncreaseValue);
}

void ValueSelector::SetCurrentValue(int value) {
    _currentValue = value;
    UpdateDisplay();
}

void ValueSelector::IncreaseValue() {
    // With a range of 0 to 10, 10 goes to 0. A value set above the range also goes to the minimum,
    // while one below it climbs by one a press.
    _currentValue = _currentValue < _maxValue ? _currentValue + 1 : _minValue;
    UpdateDisplay();
}

void ValueSelector::DecreaseValue() {
    // The mirror of IncreaseValue: 0 goes to 10 and a value below the range goes to the maximum,
    // but 12 goes to 11, still outside.
    _currentValue = _currentValue > _minValue ? _currentValue - 1 : _maxValue;
    UpdateDisplay();
}

void ValueSelector::UpdateDisplay() {
    if (_valueText)
        _valueText->setText(std::to_string(_currentValue));
    // Raised even when the value has not changed or there is no text, which lets a caller use this
    // method to bring the listeners up to date.
    OnValueChanged.raise(_currentValue);
}

void LocalizedTextValueSelector::onCreate() {
    if (_valueSelector)
        _valueSelector->OnValueChanged.add(this, &LocalizedTextValueSelector::show);
}

void LocalizedTextValueSelector::show(int value) {
    // The range is tested while the value is still signed; a value without a key leaves the
    // previous text standing.
    if (_valueText && value >= 0 && value < std::ssize(_keys))
        _valueText->setText(LocalizationManager::GetString(_keys[static_cast<std::size_t>(value)]));
}

void BotElementView::onCreate() {
    if (_button)
        _button->clicked.add(this, &BotElementView::Click);
}

// Does not raise OnClick, so BotSelection can set the marks without coming back into
// elementClicked.
void BotElementView::SetSelected(bool selected) {
    _selected = selected;
    if (_selectedGameObject)
        _selectedGameObject->setActive(selected);
}

void BotSelection::onCreate() {
    for (const Ref<BotElementView>& element : _botElements)
        if (element)
            element->OnClick.add(this, &BotSelection::elementClicked);
}

void BotSelection::SetSelectedBots(const std::vector<int>& types) {
    // Replaces the whole selection: an element whose kind is not in the list loses its mark.
    for (const Ref<BotElementView>& element : _botElements)
        if (element)
            element->SetSelected(std::ranges::find(types, static_cast<int>(element->CarType())) != types.end());
}

// The kinds come in the order of _botElements, not in the order they were clicked.
std::vector<int> BotSelection::GetSelectedBots() const {
    std::vector<int> types;
    for (const Ref<BotElementView>& element : _botElements)
        if (element && element->Selected())
            types.push_back(static_cast<int>(element->CarType()));
    return types;
}

// An element reports its click without changing itself, because the decision needs the count over
// all elements. With two chosen, clicking one of them leaves one; clicking that last one does
// nothing, and clicking another makes two again.
void BotSelection::elementClicked(BotElementView& element) {
    const auto selected =
        std::ranges::count_if(_botElements, [](const auto& each) { return each && each->Selected(); });
    if (selected == 1 && element.Selected())
        return;
    element.SetSelected(!element.Selected());
}

void ArenaModeSelectionWindow::onCreate() {
    if (_playButton)
        _playButton->clicked.add(this, &ArenaModeSelectionWindow::StartArena);
    if (_modeSelector)
        _modeSelector->OnValueChanged.add(this, [this](int) { UpdateModeTexts(); });
}

void ArenaModeSelectionWindow::onStart() {
    const ArenaGameSettings& settings = GameContext::Instance->SessionData.ArenaGameSettings;
    if (_botSelection)
        _botSelection->SetSelectedBots(settings.SelectedBots);
    if (_botsCountSelector) {
        // The selector's own onStart may run before or after this. Either way it ends on the
        // session's value, since that onStart just displays what _currentValue holds.
        _botsCountSelector->_currentValue = settings.BotsCount;
        _botsCountSelector->UpdateDisplay();
    }
    if (_modeSelector) {
        // The modes follow their order in the enum, so Endless is 1 and the selector should run
        // from 0 to 2. UpdateDisplay then refreshes the mode texts through the event.
        _modeSelector->_currentValue = static_cast<int>(settings.MatchMode);
        _modeSelector->UpdateDisplay();
    }
}

void ArenaModeSelectionWindow::UpdateModeTexts() {
    if (!_modeSelector)
        return;
    const auto mode = static_cast<MatchMode>(_modeSelector->CurrentValue());
    // An authored value outside the modes names none of them.
    const auto description = _matchDescriptionKey.find(mode);
    if (description == _matchDescriptionKey.end())
        return;
    if (_modeDescription)
        _modeDescription->setText(LocalizationManager::GetString(description->second));
    // The at() call throws on a missing key, so a mode added to the descriptions needs an entry in
    // _matchNameKey too.
    if (_modeName)
        _modeName->setText(LocalizationManager::GetString(_matchNameKey.at(mode)));
}

void ArenaModeSelectionWindow::StartArena() {
    LoadingScreen::ShowLoadScreen(true);
    GameContext& context = *GameContext::Instance;
    ArenaGameSettings& settings = context.SessionData.ArenaGameSettings;
    // A control that is not set leaves the session's earlier choice in place.
    if (_botsCountSelector)
        settings.BotsCount = _botsCountSelector->CurrentValue();
    if (_modeSelector)
        settings.MatchMode = static_cast<MatchMode>(_modeSelector->CurrentValue());
    if (_botSelection)
        settings.SelectedBots = _botSelection->GetSelectedBots();
    // Entered from another scene, the arena keeps the session's current car.
    if (qtx::SceneLoader::GetCurrentScene() == qtx::Scenes::MainMenu)
        context.SessionData.CurCar = mainMenuCar;
    // Comes last, so that the settings and the car are stored before the arena can read them.
    context.SceneLoaderService->LoadSceneAsync("Arena");
}

} // namespace game
