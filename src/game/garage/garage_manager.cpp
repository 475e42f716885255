/*
 * Runs the garage's car list: which car is chosen, which cars are locked, what the spec sheet says
 * and in what order the buttons stand. A press on a car button, or a selection made by code,
 * raises the static CarGarageButtonView::OnClick, which both the manager and the spec sheet handle
 * on their own. The manager keeps the chosen car and writes it to the save record when it is
 * unlocked. After an unlock, UpdateView redraws the locks and passes the chosen car to the spec
 * sheet through OnSelectedCarViewUpdated. The sorter works apart from this flow and follows the
 * level rewards.
 */
#include "game/garage/garage_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/text/format.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "game/menus/main_menu_buttons.hpp"
#include "game/progress/level_progress_service.hpp"
#include "game/progress/reward_unlock_service.hpp"
#include "game/services/game_analytics.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/catalogue/game_data_provider.hpp"
#include "game/state/game_context.hpp"

#include <fmt/format.h>

#include <map>
#include <set>

namespace game {

using namespace engine;

namespace {

GameContext& context() {
    return *GameContext::Instance;
}

void setActive(const Ref<Object>& object, bool active) {
    if (object)
        object->setActive(active);
}

void setText(const Ref<Text>& text, std::string_view value) {
    if (text)
        text->setText(value);
}

/// A car's unlock state as the spec sheet's buttons know it: 0 when it may be driven.
int lockStateOf(const CarData& car) {
    // A locked car reports the number of its unlock type, which UpdateButtons and SetActivePanel
    // compare with the same cast of the enum.
    return isCarUnlocked(car) ? 0 : static_cast<int>(car.UnlockType);
}

} // namespace

bool isCarUnlocked(const CarData& car) {
    return CarUnlockResolver::IsCarUnlocked(car, context().PlayerProgress().UnlockedCars);
}

namespace carSheet {

std::string displacement(const CarData& car) {
    // Zero displacement marks an electric car; 1998 gives "1998 cc".
    return car.displacement == 0 ? "Electric" : fmt::format("{} cc", car.displacement);
}

std::string maxPower(const CarData& car) {
    // Without an rpm figure the second half is dropped: 300 with 0 gives "300 bhp", 300 with 6500
    // gives "300 bhp /6500 rpm".
    return car.maxPowerRpm == 0 ? fmt::format("{} bhp", car.maxPowerBhp)
                                : fmt::format("{} bhp /{} rpm", car.maxPowerBhp, car.maxPowerRpm);
}

std::string maxTorque(const CarData& car) {
    return car.maxTorqueKgfm == 0 ? "NO DATA" : fmt::format("{} kgfm /{} rpm", car.maxTorqueKgfm, car.maxTorqueRpm);
}

std::string drivetrain(const CarData& car) {
    static constexpr std::array names{"FF", "FR", "MR", "RR", "4WD", "6WD"};
    // The number is used directly as an index, so 1 gives "FR" and 5 gives "6WD". Zero and numbers
    // outside the table fall back to "FF", which keeps the lookup in bounds.
    return car.drivetrain >= 1 && car.drivetrain <= 5 ? names[car.drivetrain] : "FF";
}

std::string aspiration(const CarData& car) {
    return GameDataProvider::GetCarTransmissionNameData()->GetTransmissionName(car.aspirationType);
}

} // namespace carSheet

CarUnlockType CarGarageButtonView::CarUnlockType() const {
    return _carData->UnlockType;
}

void CarGarageButtonView::onEnable() {
    // The view may be enabled before the game context exists. Until this pointer is set,
    // UpdateView returns without touching the frames, and a later enable tries again.
    if (!_playerProgress && GameContext::Instance)
        _playerProgress = &context().PlayerProgress();
    UpdateView();
}

void CarGarageButtonView::UpdateView() {
    if (!_playerProgress || !_carData)
        return;
    const game::CarData& car = *_carData;
    // The level text is filled whether or not the car is already unlocked; the star frame below
    // decides if the lock is shown.
    if (car.UnlockType == CarUnlockType::LevelUnlock) {
        if (const std::optional<int> level = context().RewardUnlockService->TryGetCarUnlockLevel(car.ID))
            setText(_levelRequiredText, levelRequiredText(*level));
        else
            Log::warning("[{}] Car {} has UnlockType.LevelUnlock but is missing from LevelProgress rewards.",
                         "CarGarageButtonView", car.ID);
    }
    const bool unlocked = isCarUnlocked(car);
    // A free car gets the unlocked frame even if it is absent from the unlocked list. The other
    // two frames need the car to be locked, and each answers to its own unlock type.
    setActive(_unlockedFrame, unlocked || car.UnlockType == CarUnlockType::Free);
    setActive(_starFrame, !unlocked && car.UnlockType == CarUnlockType::LevelUnlock);
    setActive(_adsFrame, !unlocked && car.UnlockType == CarUnlockType::RewardedAd);
}

void CarGarageButtonView::SetSelected(bool selected) {
    setActive(_selectedFrame, selected);
}

void CarGarageButtonView::FillView() {
    if (_carData && _carImage)
        _carImage->setSprite(_carData->PreviewSprite);
}

void GarageManager::onEnable() {
    CarGarageButtonView::OnClick.add(this, &GarageManager::onCarButton);
}

void GarageManager::onDisable() {
    CarGarageButtonView::OnClick.remove(this, &GarageManager::onCarButton);
}

void GarageManager::onStart() {
    // The session takes the saved car first, so it has a car even when the button list is empty
    // and UpdateSelection does nothing.
    context().SessionData.CurCar = context().PlayerProgress().SelectedCar;
    UpdateSelection();
}

void GarageManager::OpenGarage(bool open) {
    if (open)
        UpdateSelection();
    OnOpenGarage.raise(open);
}

void GarageManager::UpdateSelection() {
    if (_carButtons.empty())
        return;
    // Looks for the button of the saved car and falls back to the first in the list. Selecting
    // goes through the same click event as a press, so the spec sheet and frames follow. A locked
    // car that was merely looked at is not in the save record, so reopening the garage returns to
    // the last saved one.
    const int saved = context().PlayerProgress().SelectedCar;
    const auto match = std::ranges::find_if(
        _carButtons, [&](const Ref<CarGarageButtonView>& button) { return button && button->_carData->ID == saved; });
    (match != _carButtons.end() ? *match : _carButtons.front())->Select();
}

void GarageManager::SaveCurrentCar() {
    if (!_selectedCar)
        return;
    // The progress record and the session must name the same car, so both are written together.
    // With no car chosen, both stay untouched.
    context().PlayerProgress().SelectedCar = _selectedCar->ID;
    context().SessionData.CurCar = _selectedCar->ID;
}

void GarageManager::UpdateView() {
    for (const Ref<CarGarageButtonView>& button : _carButtons)
        if (button)
            button->UpdateView();
    if (_selectedCar)
        OnSelectedCarViewUpdated.raise(*_selectedCar);
}

void GarageManager::ChangeSelectedCar(std::shared_ptr<game::CarData> car) {
    // Stored before the event is raised, so listeners that ask for SelectedCar get the new car.
    // The argument must not be null, because listeners receive a reference to it.
    _selectedCar = std::move(car);
    OnChageCar.raise(*_selectedCar);
}

void GarageManager::CheckToShowOffer(const game::CarData& car) {
    // Choosing a locked car leaves the save record alone; UnlockCarButton::Unlock saves it once
    // the ad has been rewarded.
    if (isCarUnlocked(car))
        SaveCurrentCar();
}

void GarageManager::OpenNoAdPopUp() {
    setActive(adsNotReady, true);
    GameAnalytics::SendOpenErrorPopupEvent();
}

void GarageManager::CloseNoAdPopup() {
    setActive(adsNotReady, false);
    GameAnalytics::SendCloseErrorPopupEvent();
}

bool GarageManager::IsSelectedCarAvailableToRace() const {
    return _selectedCar && isCarUnlocked(*_selectedCar);
}

void GarageManager::UpdateAllCarButtonViewes() {
    for (const Ref<CarGarageButtonView>& button : _carButtons)
        if (button)
            button->FillView();
}

void GarageManager::onCarButton(CarGarageButtonView& clicked) {
    ChangeSelectedCar(clicked._carData);
    // Clears the selection frame on the whole list first, so the clicked button ends up as the one
    // marked.
    for (const Ref<CarGarageButtonView>& button : _carButtons)
        if (button)
            button->SetSelected(false);
    setActive(_tuningButton, _selectedCar->EnabledTuning);
    clicked.SetSelected(true);
    CheckToShowOffer(*_selectedCar);
}

void CarInfoBlock::onEnable() {
    CarGarageButtonView::OnClick.add(this, &CarInfoBlock::onCarButton);
    GarageManager::OnSelectedCarViewUpdated.add(this, &CarInfoBlock::UpdateButtons);
}

void CarInfoBlock::onDisable() {
    CarGarageButtonView::OnClick.remove(this, &CarInfoBlock::onCarButton);
    GarageManager::OnSelectedCarViewUpdated.remove(this, &CarInfoBlock::UpdateButtons);
}

void CarInfoBlock::onCarButton(CarGarageButtonView& button) {
    SetInfoText(*button._carData);
    UpdateButtons(*button._carData);
}

void CarInfoBlock::SetInfoText(const game::CarData& car) {
    setText(_carName, car.GetCarFullName());
    if (_flag)
        _flag->setSprite(GameDataProvider::GetCarCountrySpriteData()->GetCountrySprite(car.CarCountry));
    if (_carIamge)
        _carIamge->setSprite(car.PreviewSprite);
    // The label brings its own closing colour tag, so the faded colour covers the label and the
    // value keeps the text's normal colour. The fixed position lines the values up in a column
    // whatever the label's length.
    const auto row = [](const Ref<Text>& text, std::string_view label, const std::string& value) {
        setText(text, fmt::format("<color=#FFFFFF50>{}<pos=180px>{}", label, value));
    };
    row(_displacementText, "Displacement</color>", carSheet::displacement(car));
    row(_maxPowerText, "Max. Power</color>", carSheet::maxPower(car));
    row(_maxTorqueText, "Max. Torque</color>", carSheet::maxTorque(car));
    row(_lengthText, "Length</color> ", fmt::format("{} mm", car.length));
    row(_widthText, "Width</color>", fmt::format("{} mm", car.width));
    row(_heightText, "Height </color>", fmt::format("{} mm", car.height));
    row(_waeightText, "Weight</color>", toText(car.weight) + " kg");
    row(_divetrainText, "Divetrain</color>", carSheet::drivetrain(car));
    row(_aspirationText, "Aspiration</color>", carSheet::aspiration(car));
}

void CarInfoBlock::UpdateButtons(const game::CarData& car) {
    // The three button groups are tested against one state number, so at most one of them is
    // active at a time.
    const int state = lockStateOf(car);
    setActive(_freeCarButtons, state == 0);
    setActive(_adsCarButtons, state == static_cast<int>(CarUnlockType::RewardedAd));
    setActive(_levelCarButtons, state == static_cast<int>(CarUnlockType::LevelUnlock));
    SetActivePanel(state, car.ID);
}

void CarInfoBlock::SetActivePanel(int type, int carId) {
    if (type == 0) {
        setActive(_levelPanel, false);
        setActive(_adsPanel, false);
        return;
    }
    setActive(_levelPanel, type == static_cast<int>(CarUnlockType::LevelUnlock));
    setActive(_adsPanel, type == static_cast<int>(CarUnlockType::RewardedAd));
    // The text is refreshed for any locked car that some level rewards, but it matters where the
    // level panel was activated above.
    if (const std::optional<int> level = context().RewardUnlockService->TryGetCarUnlockLevel(carId))
        setText(_levelText, levelRequiredText(*level));
}

void GarageCarButtonsSorter::Sort() {
    // If the fixed button sits under the configured parent, it takes index 0 and sorting starts at
    // 1. Otherwise sorting starts at 0.
    bool pinned = false;
    if (_fixedFirstButton && _buttonsParent && _fixedFirstButton->transform().parent() == _buttonsParent.get()) {
        _fixedFirstButton->transform().setSiblingIndex(0);
        pinned = true;
    }
    if (_buttonsToSort.empty())
        return;

    std::vector<CarGarageButtonView*> collected;
    std::set<CarGarageButtonView*> seen;
    std::set<int> takenIds;
    std::set<CarGarageButtonView*> duplicates;
    for (const Ref<CarGarageButtonView>& entry : _buttonsToSort) {
        if (!entry || !entry->_carData)
            continue;
        CarGarageButtonView& button = *entry;
        if (!_buttonsParent || button.transform().parent() != _buttonsParent.get()) {
            Log::warning("[GarageCarButtonsSorter] Button '{}' is not a child of the configured buttons parent and "
                         "will be skipped.",
                         button.object().name);
            continue;
        }
        if (pinned && &button == _fixedFirstButton.get()) {
            Log::warning("[{}] First garage car {} is in the sortable list and will be skipped.",
                         "GarageCarButtonsSorter", button._carData->ID);
            continue;
        }
        // The same button listed twice is dropped silently. Two different buttons with one car ID
        // are both kept, but the later one is marked as a duplicate below.
        if (!seen.insert(&button).second)
            continue;
        if (!takenIds.insert(button._carData->ID).second) {
            Log::warning("[{}] Duplicate car ID {}. Button '{}' will not be matched to LevelProgress config.",
                         "GarageCarButtonsSorter", button._carData->ID, button.object().name);
            duplicates.insert(&button);
        }
        collected.push_back(&button);
    }
    if (collected.empty())
        return;

    // Maps a car ID to the first button that claimed it, since duplicates are left out.
    std::map<int, CarGarageButtonView*> byId;
    for (CarGarageButtonView* button : collected)
        if (!duplicates.contains(button))
            byId.emplace(button->_carData->ID, button);

    // Indexes are handed out in rising order, so a button moved later cannot push aside those
    // already placed. With a pinned button, levels that reward cars 7 and then 3, and a list of 3,
    // 5, 7, car 7 gets index 1, car 3 gets 2 and car 5 gets 3.
    int next = pinned ? 1 : 0;
    std::set<CarGarageButtonView*> placed;
    if (const LevelProgressService* levels = context().LevelProgressService.get())
        for (const LevelProgressStepData& step : levels->GetLevels()) {
            if (step.Reward.Type != RewardType::Car)
                continue;
            const auto found = byId.find(step.Reward.Car);
            // A car rewarded by several levels keeps the place of the first one, because the
            // second insert fails and uses up no index.
            if (found != byId.end() && placed.insert(found->second).second)
                found->second->transform().setSiblingIndex(next++);
        }
    // Whatever no level placed follows in list order. Without a level service, that is the whole
    // collected list.
    for (CarGarageButtonView* button : collected) {
        if (placed.contains(button))
            continue;
        if (duplicates.contains(button))
            Log::warning("[{}] Car {} has a duplicate ID. Button will be placed at the end of the sorted range.",
                         "GarageCarButtonsSorter", button->_carData->ID);
        else
            Log::warning("[{}] Car {} is not in LevelProgress config. Button will be placed at the end of the sorted "
                         "range.",
                         "GarageCarButtonsSorter", button->_carData->ID);
        button->transform().setSiblingIndex(next++);
    }
}

} // namespace game
