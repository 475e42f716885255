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
class RawImage;
class SpriteImage;
class Texture;
class Sprite;
class Text;
} // namespace engine

namespace game {

class RewardedAdCounterView;
class carsData;
struct CarData;
struct PlayerProgress;
struct SlotsConfigData;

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

/// One painted variant of a car in the showcase's variant screen, or the car as it comes.
class CarPresetView : public engine::Component {
public:
    enum class CarPresetState { DefaultCar = 0, ModifiedCar = 1 };

    engine::Ref<engine::Object> _carView;                   ///< Shown for the car as it comes.
    engine::Ref<engine::Object> _emptyView, _customizeSlot; ///< Shown for a painted variant.
    std::vector<engine::Ref<engine::Text>> _carNameTexts;
    engine::Ref<engine::SpriteImage> _carImage;
    engine::Ref<engine::RawImage> _carRawImage; ///< The variant's own picture.
    engine::Ref<engine::Button> _carButton, _customizedCarButton, _customizeButton;
    engine::Color _selectedColor = engine::Color::white;
    engine::Color _unSelectedColor = engine::Color::grey;
    std::vector<engine::Ref<engine::SpriteImage>> _carNameBoxes; ///< Tinted by the selection.

    void Initialize(int slotID, std::shared_ptr<engine::Sprite> carSprite, std::shared_ptr<engine::Texture> carTexture,
                    const std::string& carNameText);
    void EnterViewState(CarPresetState state) { _viewStateMachine.Enter(state); }
    void EnterSelectedState(bool isSelected);

private:
    void onCreate() override;

    int _slotID = 0;
    qtx::StateMachine<CarPresetState> _viewStateMachine;
};

/// The tile that asks for a new variant.
class CreateNewCarVariant : public engine::Component {
public:
    engine::Ref<engine::Button> _button;

private:
    void onStart() override;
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

    // The variant screen of the car on show.
    static constexpr const char* presetTilePath = "itemBoxes/PresetCar";
    static constexpr const char* newVariantTilePath = "itemBoxes/CreateNewCarVariant";
    engine::Ref<engine::Object> allCarUI, singleCarUI;
    engine::Ref<engine::Transform> singleCarHolder;   ///< Holds the slot tiles, then the new-variant tile.
    engine::Ref<engine::Object> customizationAsk;     ///< Asks whether to paint a new variant.
    engine::Ref<engine::Object> customizationSlotAsk; ///< Asks whether to re-paint the chosen one.
    int slotsCountForThisCar = 0; ///< Tiles of the car opened last: the slot that a new variant gets.
    std::vector<engine::Ref<CarPresetView>> _carPresetView; ///< In slot order.

    void openSingleCar();
    void closeSingleCar();
    void clickSlot(int n);
    void clickOpenPreCustomization();
    void clickOpenPreCustomizationSlot();
    /// Leaves for the paint shop with the chosen slot, or a new one.
    void openCustomization();
    // The analytics marks of the variant screen: which paint the next car change carries, for the car on show.
    static void OnDefaultCustomClicked();
    static void OnOldCustomClicked();
    /// Also for a re-paint of a slot that has one.
    static void OnNewCustomClicked();
    /// A slot's stored preview, or null with an error in the log for one that is missing or damaged.
    static std::shared_ptr<engine::Texture> loadPreview(const std::string& key, int width, int height);

private:
    void onCreate() override;
    /// Follows the seven-day reward's tank while the showcase is up.
    void onEnable() override { listenForTank(true); }
    void onDisable() override { listenForTank(false); }
    void onDestroy() override { listenForTank(false); }
    void listenForTank(bool listens);
    void fineUnlockCar();
    void showRewardFailed();
    bool CheckMultipleRewardRequier();
    void showRewardedView(const CarData& car);
    bool isUnlocked(const CarData& car) const;

    PlayerProgress* _playerProgress = nullptr;
    SlotsConfigData* _slotsConfigData = nullptr;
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
