#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"
#include "game/state/catalogue/car_kinds.hpp"

#include <memory>
#include <vector>

namespace engine {
class SpriteImage;
class Text;
} // namespace engine

namespace game {

struct CarData;
struct PlayerProgress;

/// One car of the garage's list, with its lock and selection frames.
class CarGarageButtonView : public engine::Component, public engine::ClickHandler {
public:
    static inline engine::StaticEvent<CarGarageButtonView&> OnClick;

    std::shared_ptr<game::CarData> _carData;
    engine::Ref<engine::SpriteImage> _carImage;
    engine::Ref<engine::Text> _levelRequiredText;
    engine::Ref<engine::Object> _unlockedFrame, _starFrame, _adsFrame;
    engine::Ref<engine::Object> _selectedFrame;

    const std::shared_ptr<game::CarData>& CarData() const { return _carData; }
    game::CarUnlockType CarUnlockType() const;

    void Select() { OnClick.raise(*this); }
    void UpdateView();
    void SetSelected(bool selected);
    void FillView();

private:
    void onEnable() override;
    void onPointerClick(const engine::PointerEvent&) override { Select(); }

    PlayerProgress* _playerProgress = nullptr;
};

/// The garage's list of cars and the car chosen in it. One serves the whole run, from the menu and from the levels.
class GarageManager : public engine::Component {
public:
    /// After `UpdateView`, for the spec sheet to show the chosen car's buttons again.
    static inline engine::StaticEvent<const game::CarData&> OnSelectedCarViewUpdated;
    static inline engine::StaticEvent<const game::CarData&> OnChageCar;
    engine::Event<bool> OnOpenGarage;

    std::vector<engine::Ref<CarGarageButtonView>> _carButtons;
    engine::Ref<engine::Object> _tuningButton;
    engine::Ref<engine::Object> adsNotReady;

    const std::shared_ptr<game::CarData>& SelectedCar() const { return _selectedCar; }

    void OpenGarage(bool open);
    void UpdateSelection();
    void SaveCurrentCar();
    void UpdateView();
    void ChangeSelectedCar(std::shared_ptr<game::CarData> car);
    void CheckToShowOffer(const game::CarData& car);
    void OpenNoAdPopUp();
    void CloseNoAdPopup();
    bool IsSelectedCarAvailableToRace() const;
    void UpdateAllCarButtonViewes();

private:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onCarButton(CarGarageButtonView& button);

    std::shared_ptr<game::CarData> _selectedCar;
};

/// Whether the save record lets the player drive the car.
bool isCarUnlocked(const CarData& car);

/// The chosen car's spec sheet, and the buttons that its lock allows.
class CarInfoBlock : public engine::Component {
public:
    engine::Ref<engine::Text> _carName;
    engine::Ref<engine::SpriteImage> _flag, _carIamge;
    engine::Ref<engine::Text> _displacementText, _maxPowerText, _maxTorqueText, _lengthText, _widthText, _heightText,
        _waeightText, _divetrainText, _aspirationText;
    engine::Ref<engine::Object> _levelPanel, _adsPanel;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Object> _freeCarButtons, _adsCarButtons, _levelCarButtons;

    void SetInfoText(const game::CarData& car);
    void UpdateButtons(const game::CarData& car);
    /// `type` 0 for an unlocked car.
    void SetActivePanel(int type, int carId);

private:
    void onEnable() override;
    void onDisable() override;
    void onCarButton(CarGarageButtonView& button);
};

/// The spec sheet's texts, which the in-level showcase shares.
namespace carSheet {
std::string displacement(const CarData& car);
std::string maxPower(const CarData& car);
std::string maxTorque(const CarData& car);
std::string drivetrain(const CarData& car);
std::string aspiration(const CarData& car);
} // namespace carSheet

/// Orders the car buttons as the level track rewards the cars.
class GarageCarButtonsSorter : public engine::Component {
public:
    engine::Ref<engine::Transform> _buttonsParent;
    engine::Ref<CarGarageButtonView> _fixedFirstButton;
    std::vector<engine::Ref<CarGarageButtonView>> _buttonsToSort;

    void Sort();

private:
    void onStart() override { Sort(); }
};

} // namespace game
