/*
 * Drives the in-level car showcase: choosing a car, showing its data and lock, unlocking it by
 * rewarded ads and spawning it. Selecting a tile stores the car in both the showcase and the
 * session, fills the info panel and lets the lock check choose which buttons appear. A rewarded ad
 * comes back through a callback that sets the cooldown, counts the ad and either asks for more or
 * unlocks the car, then runs the same lock check to refresh the view. The player's progress record
 * holds the unlocks, ad counts and cooldowns, so the view is derived from it each time. A separate
 * component moves a selector between holders.
 */
#include "game/garage/showcase_stats.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/text/format.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "game/garage/garage_manager.hpp"
#include "game/menus/main_menu_buttons.hpp"
#include "game/progress/reward_unlock_service.hpp"
#include "game/progress/seven_day_reward.hpp"
#include "game/services/car_analytics.hpp"
#include "game/services/game_ad_manager.hpp"
#include "game/services/game_analytics.hpp"
#include "game/services/rate_us_service.hpp"
#include "game/services/rewarded_ad_counter_view.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/catalogue/game_data_provider.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

#include <fmt/format.h>

namespace game {

using namespace engine;

namespace {

GameContext& context() {
    return *GameContext::Instance;
}

void show(const Ref<Object>& object, bool shown) {
    if (object)
        object->setActive(shown);
}

void setText(const Ref<Text>& text, std::string_view value) {
    if (text)
        text->setText(value);
}

} // namespace

std::shared_ptr<Sprite> CarElementView::CarSprite() const {
    return _carImage ? _carImage->sprite() : nullptr;
}

void CarElementView::onCreate() {
    if (_button)
        _button->clicked.add(this, [this] {
            // The ID is read at the press, so Initialize may set or change it after the handler is
            // attached.
            if (showcaseStats::instance)
                showcaseStats::instance->selectCar(_carID);
        });
}

void CarElementView::Initialize(int carID, std::shared_ptr<Sprite> carSprite, const std::string& carNameText) {
    _carID = carID;
    if (_carImage)
        _carImage->setSprite(std::move(carSprite));
    setText(_carNameText, carNameText);
}

void CarElementView::tint(Color color) {
    if (_carNameBox)
        _carNameBox->setColor(color);
}

void CarInfoView::UpdateInfo(const CarData& car) {
    if (carImg)
        carImg->setSprite(car.PreviewSprite);
    if (flagImg)
        flagImg->setSprite(GameDataProvider::GetCarCountrySpriteData()->GetCountrySprite(car.CarCountry));
    setText(brandName, nameOf(car.CarBrand));
    // The apostrophe goes in front of the year text as stored: a year of "98" ends the line with
    // '98.
    setText(nameYear, car.name + " '" + car.year);
    setText(PP, "PP " + toText(car.pp));
    setText(displacement, carSheet::displacement(car));
    setText(maxPower, carSheet::maxPower(car));
    setText(maxTorque, carSheet::maxTorque(car));
    setText(length, fmt::format("{} mm", car.length));
    setText(width, fmt::format("{} mm", car.width));
    setText(height, fmt::format("{} mm", car.height));
    setText(weight, toText(car.weight) + " kg");
    setText(driveTrain, carSheet::drivetrain(car));
    setText(aspiration, carSheet::aspiration(car));
}

void CarInteractiveButtonsStateMachine::show(const Ref<Object>& object, bool shown) {
    if (object)
        object->setActive(shown);
}

void CarInteractiveButtonsStateMachine::Initialize() {
    // Each state pairs an action that shows its objects with one that hides the same objects. An
    // object added to one must be added to the other, or it stays visible after the state is left.
    _stateMachine = {
        {FREE_OR_UNLOCKED_STATE, [this] { show(_spawnBtn, true); }, [this] { show(_spawnBtn, false); }},
        {REWARDED_AD_STATE,
         [this] {
             show(_rewardedUnlockInfo, true);
             show(_unlockBtn, true);
         },
         [this] {
             show(_rewardedUnlockInfo, false);
             show(_unlockBtn, false);
         }},
        {NONE_STATE, [this] { show(_levelLockedInfo, true); }, [this] { show(_levelLockedInfo, false); }},
    };
}

bool showcaseStats::isUnlocked(const CarData& car) const {
    return CarUnlockResolver::IsCarUnlocked(car, _playerProgress->UnlockedCars);
}

void showcaseStats::onCreate() {
    // The progress record, the catalogue and the button states must be ready before selectCar,
    // which looks up the car, reads its unlock and enters a state.
    _playerProgress = &context().PlayerProgress();
    _slotsConfigData = &_playerProgress->SlotsConfig;
    _carsData = context().CarsData;
    if (_carButtonsStateMachine)
        _carButtonsStateMachine->Initialize();
    selectCar(context().SessionData.CurCar);
    checkUnlockCar(context().SessionData.CurCar);
    // Published last, so tiles that look up the instance find a showcase that is already set up.
    instance = this;
}

void showcaseStats::listenForTank(bool listens) {
    SevenDayRewardService* sevenDays = GameContext::Instance ? context().SevenDayRewardService.get() : nullptr;
    if (!sevenDays)
        return;
    // Removing first keeps a repeated call with true from subscribing twice, which would handle
    // one grant two times. With false, this is all that happens.
    sevenDays->OnTankGranted.remove(this, &showcaseStats::OnSevenDayTankGranted);
    if (listens)
        sevenDays->OnTankGranted.add(this, &showcaseStats::OnSevenDayTankGranted);
}

void showcaseStats::selectCar(int n) {
    curCar = n;
    // Clears the whole row before marking the new tile, so the previous choice does not stay
    // highlighted. An ID without a tile is still stored as the current car.
    for (const auto& [id, tile] : _carElements)
        if (tile)
            tile->UnSelect();
    if (const auto tile = _carElements.find(n); tile != _carElements.end() && tile->second)
        tile->second->Select();
    context().SessionData.CurCar = n;
    if (const CarData* car = _carsData->findCarData(n); car && _carInfoView)
        _carInfoView->UpdateInfo(*car);
    checkUnlockCar(curCar);
}

void showcaseStats::checkUnlockCar(int n) {
    const CarData* car = _carsData->findCarData(n);
    if (!car)
        return;
    const bool unlocked = isUnlocked(*car);
    // Sets the price mark anew on every check of a known car, so a car just unlocked changes from
    // "reward" to "free".
    CarAnalytics::SetPriceType(unlocked ? "free" : "reward");
    if (unlocked) {
        if (const auto tile = _carElements.find(n); tile != _carElements.end() && tile->second)
            tile->second->Select();
        if (_rewardedAdCounterView)
            _rewardedAdCounterView->SetUnlock();
        _carButtonsStateMachine->Enter(CarInteractiveButtonsStateMachine::FREE_OR_UNLOCKED_STATE);
    } else if (car->UnlockType == CarUnlockType::RewardedAd) {
        // Handled in its own method because the ad count and cooldown have to be read as well.
        showRewardedView(*car);
    } else {
        // A car that only a level unlocks can be neither spawned nor bought here.
        if (_rewardedAdCounterView)
            _rewardedAdCounterView->ForceStopCountdown();
        if (const RewardUnlockService* rewards = context().RewardUnlockService.get())
            if (const std::optional<int> level = rewards->TryGetCarUnlockLevel(n))
                setText(_levelRequiredText, levelRequiredText(*level));
        _carButtonsStateMachine->Enter(CarInteractiveButtonsStateMachine::NONE_STATE);
    }
}

void showcaseStats::showRewardedView(const CarData& car) {
    // The locked highlight replaces the normal one that selectCar has just applied.
    if (const auto tile = _carElements.find(car.ID); tile != _carElements.end() && tile->second)
        tile->second->SelectLocked();
    RewardedAdCounterView* counter = _rewardedAdCounterView.get();
    if (counter)
        counter->SetRequierCounterText("");
    const CarRewardUnlockEntryData* reward = _playerProgress->CarRewardUnlockDataHolder.GetRewardUnlockData(car.ID);
    // A car that takes a single ad, or has no entry, shows no counter and no countdown. From two
    // ads on, the text gives progress such as "1/3", with 0 when no ad has been counted yet.
    if (counter && (!reward || reward->requiredAdCount < 2)) {
        counter->ForceStopCountdown();
    } else if (counter) {
        const CarUnlockProgressDataEntry* progress =
            _playerProgress->CarUnlockProgressDataHolder.GetUnlockProgressData(car.ID);
        counter->SetRequierCounterText(
            fmt::format("{}/{}", progress ? progress->WatchedAdCount : 0, reward->requiredAdCount));
        // A stored deadline may already have passed, so it starts a countdown only while the
        // cooldown still runs; otherwise a countdown left from another car is stopped.
        const auto deadline = _playerProgress->CarAdCooldownDataHolder.TryGetCooldownDeadline(car.ID);
        if (deadline && IsCarAdOnCooldown(car.ID))
            counter->StartCountdown(*deadline);
        else
            counter->ForceStopCountdown();
    }
    _carButtonsStateMachine->Enter(CarInteractiveButtonsStateMachine::REWARDED_AD_STATE);
}

bool showcaseStats::IsCarAdOnCooldown(int carId) const {
    const auto deadline = _playerProgress->CarAdCooldownDataHolder.TryGetCooldownDeadline(carId);
    // The cooldown ends exactly at the deadline, and a car without a stored deadline has none.
    return deadline && WallClock::now() < *deadline;
}

void showcaseStats::clickUnlockCar() {
    GameAdManager& ads = *context().GameAdManager;
    if (ads.IsRewardedReady()) {
        ads.ShowRewarded(Delegate<>(this, &showcaseStats::fineUnlockCar),
                         Delegate<>(this, &showcaseStats::showRewardFailed));
        return;
    }
    show(adsNotReady, true);
    GameAnalytics::SendOpenErrorPopupEvent();
}

void showcaseStats::CloseNoAdPopup() {
    show(adsNotReady, false);
    GameAnalytics::SendCloseErrorPopupEvent();
}

void showcaseStats::showRewardFailed() {
    show(rewardFailed, true);
}

void showcaseStats::fineUnlockCar() {
    // The deadline is stored before the lock check runs, because showRewardedView reads it back to
    // decide whether to keep the countdown going.
    const Instant deadline = WallClock::now() + std::chrono::duration_cast<Duration>(adCooldown);
    _playerProgress->CarAdCooldownDataHolder.SetCooldownDeadline(curCar, deadline);
    if (_rewardedAdCounterView)
        _rewardedAdCounterView->StartCountdown(deadline);
    // True means the car needs more ads: the view is refreshed with the new count, and the unlock,
    // its message and its analytics event wait for the last ad.
    if (CheckMultipleRewardRequier()) {
        checkUnlockCar(curCar);
        return;
    }
    show(rewardFine, true);
    std::vector<int>& unlocked = _playerProgress->UnlockedCars;
    // Guards against listing a car twice. The check that follows must come after the insertion,
    // since it reads this list to switch to the spawn button.
    if (std::ranges::find(unlocked, curCar) == unlocked.end())
        unlocked.push_back(curCar);
    checkUnlockCar(curCar);
    if (const CarData* car = _carsData->findCarData(curCar))
        GameAnalytics::SendOpenCarEvent(car->GetCarNameForAnalytics(), "showAD");
    if (context().RateUsService)
        context().RateUsService->TriggerNewCarUnlockedEvent();
}

bool showcaseStats::CheckMultipleRewardRequier() {
    // Counts the ad as well as testing the total, so it must run once per rewarded ad. With 3
    // required, the first two ads give 1 < 3 and 2 < 3, both true, and the third gives 3 < 3,
    // false, which lets the unlock proceed. A car without an entry returns false at once and needs
    // a single ad.
    const CarRewardUnlockEntryData* reward = _playerProgress->CarRewardUnlockDataHolder.GetRewardUnlockData(curCar);
    if (!reward)
        return false;
    CarUnlockProgressDataHolder& holder = _playerProgress->CarUnlockProgressDataHolder;
    CarUnlockProgressDataEntry* progress = holder.GetUnlockProgressData(curCar);
    // The first ad for a car creates its progress entry at zero, so the increment below brings it
    // to 1.
    if (!progress)
        progress = &holder.AddUnlockProgressData({.CarId = curCar, .WatchedAdCount = 0});
    ++progress->WatchedAdCount;
    return progress->WatchedAdCount < reward->requiredAdCount;
}

void showcaseStats::clickLoadCar() {
    const CarData* car = _carsData->findCarData(context().SessionData.CurCar);
    // Only a car that may be driven is spawned.
    if (!car || !isUnlocked(*car) || !gameplayManager::instance)
        return;
    gameplayManager::instance->loadNewCar(car->ID);
    // If the analytics data is incomplete, for instance because no slot was pressed, the default
    // type and the car's name are filled in before sending. Marks that are complete are left as
    // chosen.
    if (!CarAnalytics::IsReadyToSend()) {
        CarAnalytics::SetCustomType("default");
        CarAnalytics::SetName(car->GetCarNameForAnalytics());
    }
    CarAnalytics::SendAnalyticsEvent(false);
}

void showcaseReplacer::placeAll() {
    // Rebuilt from scratch, so calling it again adds no doubles. Children that have no child of
    // their own are skipped and the rest close up: if the second of three is empty, the third
    // one's holder gets index 1.
    carHolder.clear();
    for (Transform* child : transform().children())
        if (!child->children().empty())
            carHolder.push_back(*child->children().front());
}

void showcaseReplacer::selectCar(int n) {
    if (n < 0 || n >= std::ssize(carHolder) || !carHolder[n] || !selector)
        return;
    // The parent is set first, because the local position is measured from it.
    selector->setParent(carHolder[n].get());
    selector->setLocalPosition(localPos);
}

} // namespace game
