#pragma once

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "framework/utils/state_machine.hpp"

#include <map>
#include <memory>
#include <vector>

namespace engine {
class Button;
class SpriteImage;
class Sprite;
class Text;
} // namespace engine

namespace game {

class RewardedAdCounterView;
class carsData;
struct CarData;
struct PlayerProgress;

/// One car's tile in the in-level showcase.
class CarElementView : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::SpriteImage> _carImage;
    engine::Ref<engine::Text> _carNameText;
    engine::Ref<engine::SpriteImage> _carNameBox; ///< Tinted by state.
    engine::Color _selectedColor = engine::Color::white;
    engine::Color _unselectedColor = engine::Color::grey;
    engine::Color _lockedColor = engine::Color::red;

    int CarID() const { return _carID; }
    std::shared_ptr<engine::Sprite> CarSprite() const;
    void Initialize(int carID, std::shared_ptr<engine::Sprite> carSprite, const std::string& carNameText);
    void Select() { tint(_selectedColor); }
    void UnSelect() { tint(_unselectedColor); }
    void SelectLocked() { tint(_lockedColor); }

private:
    void onCreate() override;
    void tint(engine::Color color);

    int _carID = 0;
};

/// The showcase's spec sheet.
class CarInfoView : public engine::Component {
public:
    engine::Ref<engine::SpriteImage> carImg, flagImg;
    engine::Ref<engine::Text> brandName, nameYear, PP, displacement, driveTrain, maxPower, maxTorque, length, width,
        height, weight, aspiration;

    void UpdateInfo(const CarData& carData);
};

/// Spawn for a car that may be driven, unlock for one behind ads; for any other only the note of the level it needs.
class CarInteractiveButtonsStateMachine : public engine::Component {
public:
    static constexpr const char* FREE_OR_UNLOCKED_STATE = "FreeOrUnlocked";
    static constexpr const char* REWARDED_AD_STATE = "RewardedAD";
    static constexpr const char* NONE_STATE = "None";

    engine::Ref<engine::Object> _spawnBtn, _unlockBtn, _rewardedUnlockInfo;
    engine::Ref<engine::Object> _levelLockedInfo; ///< Shown in the state "None".

    void Initialize();
    void Enter(const std::string& state) { _stateMachine.Enter(state); }
    std::string CurrentState() const { return _stateMachine.CurrentState(); }

private:
    static void show(const engine::Ref<engine::Object>& object, bool shown);

    qtx::StateMachine<std::string> _stateMachine;
};

/// The in-level showcase: every car of the catalogue with its sheet, to spawn, or to unlock with rewarded ads, one or
/// several, each after a wait.
class showcaseStats : public engine::Component {
public:
    static constexpr auto adCooldown = std::chrono::seconds(30);
    static inline engine::Ref<showcaseStats> instance;

    std::map<int, engine::Ref<CarElementView>> _carElements; ///< By car id.
    engine::Ref<CarInfoView> _carInfoView;
    engine::Ref<CarInteractiveButtonsStateMachine> _carButtonsStateMachine;
    engine::Ref<RewardedAdCounterView> _rewardedAdCounterView;
    engine::Ref<engine::Object> rewardFine, adsNotReady, rewardFailed;
    engine::Ref<engine::Text> _levelRequiredText; ///< Of a car that only a level unlocks.
    int curCar = 0;

    void selectCar(int n);
    void checkUnlockCar(int n);
    bool IsCarAdOnCooldown(int carId) const;
    void clickUnlockCar();
    void CloseNoAdPopup();
    void clickLoadCar();
    void OnSevenDayTankGranted() { checkUnlockCar(curCar); }

private:
    void onCreate() override;
    void fineUnlockCar();
    void showRewardFailed();
    bool CheckMultipleRewardRequier();
    void showRewardedView(const CarData& car);
    bool isUnlocked(const CarData& car) const;

    PlayerProgress* _playerProgress = nullptr;
    engine::Ref<carsData> _carsData;
};

/// Points a marker at the stand of the car on show.
class showcaseReplacer : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> carHolder;
    engine::Ref<engine::Transform> selector;
    engine::Vec3 localPos{0};

    void placeAll();
    void selectCar(int n);
};

} // namespace game
