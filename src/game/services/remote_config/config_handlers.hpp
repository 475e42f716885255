#pragma once

#include "engine/platform/services/remote_config_service.hpp"
#include "engine/text/strings.hpp"
#include "game/state/game_context.hpp"
#include "game/state/save/record_json.hpp"

namespace game {

/// Looks after one key of the remote configuration.
class IRemoteConfigDataHandler {
public:
    virtual ~IRemoteConfigDataHandler() = default;

    virtual const std::string& Key() const = 0;
    /// The text that stands for the key where the operator has not defined it.
    virtual std::string DefaultValue() const = 0;
    /// Throws if the key's text makes no sense.
    virtual void HandleRemoteData(const engine::RemoteConfigService& remoteConfig) = 0;
};

/// For a key whose text is a record in its stored form. An empty text changes nothing.
template <class T>
class RemoteConfigDataHandler : public IRemoteConfigDataHandler {
public:
    explicit RemoteConfigDataHandler(std::string key) : key_(std::move(key)) {}

    const std::string& Key() const override { return key_; }
    std::string DefaultValue() const override { return toJson(GetDefault()); }

    void HandleRemoteData(const engine::RemoteConfigService& remoteConfig) override {
        const std::string text = remoteConfig.value(key_).text;
        if (engine::trim(text).empty())
            return;
        engine::Result<T> record = fromJson<T>(text);
        if (!record)
            throw std::runtime_error("The remote value of " + key_ + " cannot be read: " + record.error());
        ApplyNewData(*std::move(record));
    }

protected:
    virtual T GetDefault() const = 0;
    virtual void ApplyNewData(T fromRemoteConfig) = 0;

private:
    std::string key_;
};

/// Replaces one table of the save record as a whole.
template <auto field, class T = std::remove_reference_t<decltype(std::declval<PlayerProgress&>().*field)>>
class SavedTableHandler : public RemoteConfigDataHandler<T> {
public:
    using RemoteConfigDataHandler<T>::RemoteConfigDataHandler;

protected:
    T GetDefault() const override { return T(); }
    void ApplyNewData(T fromRemoteConfig) override {
        GameContext::Instance->PlayerProgress().*field = std::move(fromRemoteConfig);
    }
};

using AdsRemoteConfigDataHandler = SavedTableHandler<&PlayerProgress::InterstitialTimerData>;
using BotScenarioSettingsConfigDataHandler = SavedTableHandler<&PlayerProgress::BotSettingsData>;
using InterstitialRemoteConfigDataHandler = SavedTableHandler<&PlayerProgress::InterstitialTriggersData>;
using LevelProgressConfigDataHandler = SavedTableHandler<&PlayerProgress::LevelProgressSettingsData>;

// No key is given to the rest at present.
using CarSpawnConfigDataHandler = SavedTableHandler<&PlayerProgress::CarSpawnSettingsData>;
using AdsBundleConfigDataHandler = SavedTableHandler<&PlayerProgress::AdsBundleData>;
using ArenaSettingsRemoteConfigDataHandler = SavedTableHandler<&PlayerProgress::ArenaSettingsData>;
using CarRewardUnlockConfigDataHandler = SavedTableHandler<&PlayerProgress::CarRewardUnlockDataHolder>;
using FastStartEvironmentConfigDataHandler = SavedTableHandler<&PlayerProgress::FastStartEvironmentData>;
using MultipleBotsFinishDistanceConfigDataHandler = SavedTableHandler<&PlayerProgress::MultipleBotsFinishDistance>;
using ScenarioRacesConfigDataHandler = SavedTableHandler<&PlayerProgress::ScenarioRacesSettingsData>;
using ScreenResolutionConfigDataHandler = SavedTableHandler<&PlayerProgress::ScreenResolutionVariantData>;
using SevenDaysRewardConfigDataHandler = SavedTableHandler<&PlayerProgress::SevenDaysRewardSettingsData>;

/// Also starts the events' rotation, if the table that it replaces had them enabled.
class TimeLimitedEventsConfigDataHandler final : public SavedTableHandler<&PlayerProgress::TimeLimitedEventsData> {
public:
    using SavedTableHandler::SavedTableHandler;

private:
    void ApplyNewData(TimeLimitedEventsData fromRemoteConfig) override {
        PlayerProgress& record = GameContext::Instance->PlayerProgress();
        fromRemoteConfig.EnsureRotationStarted(engine::WallClock::now(), record.TimeLimitedEventsData.IsEnabled,
                                               record);
        SavedTableHandler::ApplyNewData(std::move(fromRemoteConfig));
    }
};

} // namespace game
