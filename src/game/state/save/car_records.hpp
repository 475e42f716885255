#pragma once

#include "engine/platform/wall_clock.hpp"
#include "game/state/save/optional_serializable_value.hpp"

#include <deque>
#include <vector>

namespace game {

// Lists that hand out references to their entries are deques, so that adding an entry leaves the others in place.

struct SlotsConfigData {
    std::vector<int> slots = std::vector<int>(62); ///< By car id, the highest customization slot that has been saved.
    int credits = 1'000'000;                       ///< Only stored.
    int curCarSlot = 0;                            ///< Only stored.

    /// Never shrinks.
    void EnsureSlotsCapacity(int requiredLength);
};

/// One car's looks in one slot. Where a value is empty, the car's own default applies.
struct CarCustomizationData {
    using OptionalInt = OptionalSerializableValue<int>;
    using OptionalFloat = OptionalSerializableValue<float>;
    using OptionalColor = OptionalSerializableValue<engine::Color>;

    static constexpr const char* defaultPlate = "VELMO";

    int carSlot = 0;
    OptionalInt rimsN;                ///< The rim model.
    OptionalInt tireN;                ///< The tyre model.
    OptionalInt neonRainbow;          ///< Any value makes the neon cycle through the colours.
    OptionalInt shineOnDrift;         ///< Any value makes the body shine in a drift.
    bool useHolo = false;             ///< The body has the holographic material.
    OptionalColor rimcolor;           ///< Of the rims.
    OptionalColor neon;               ///< Of the light under the car.
    OptionalColor glass;              ///< The windows' tint.
    OptionalColor carcolM;            ///< Only stored.
    OptionalColor carcolS;            ///< Only stored.
    OptionalColor colorPaint0;        ///< The body's first colour.
    OptionalColor colorPaint1;        ///< The body's second colour.
    OptionalColor colorRim;           ///< The wheels' paint.
    OptionalFloat cumberf;            ///< Degrees of camber at the front.
    OptionalFloat cumberb;            ///< Degrees of camber at the rear.
    OptionalFloat distf;              ///< The front wheels' height in the car, in metres.
    OptionalFloat distb;              ///< The rear wheels' height in the car, in metres.
    OptionalFloat secondIntensity;    ///< Only stored.
    OptionalFloat secondScale;        ///< Only stored.
    OptionalFloat holoval;            ///< The strength of the holographic layer; empty counts as 0.
    OptionalFloat metal;              ///< Of the paint, 0..1.
    OptionalFloat gloss;              ///< Of the paint, 0..1.
    OptionalFloat shinesIntensity;    ///< Of the shine layer.
    OptionalFloat shinesVisible;      ///< How much of the shine layer shows.
    std::string plate = defaultPlate; ///< An empty text shows the default too.
    std::string carpaint;             ///< The painted decals, as an encoded picture in Base64; empty for the car's own.
};

struct CarCustomizationHolder {
    int carIndex = 0;                                   ///< A car id.
    std::deque<CarCustomizationData> CarCustomizations; ///< At most one for each slot.
};

struct CarRewardUnlockEntryData {
    int carId = 0;
    int requiredAdCount = 0; ///< Rewarded ads that unlock the car.

    int CarId() const { return carId; }
    int RequiredAdCount() const { return requiredAdCount; }
};

struct CarRewardUnlockDataHolder {
    std::vector<CarRewardUnlockEntryData> unlockEntries;

    /// Null if the car has no entry.
    const CarRewardUnlockEntryData* GetRewardUnlockData(int carId) const;
};

struct CarUnlockProgressDataEntry {
    int CarId = 0;
    int WatchedAdCount = 0;
};

struct CarUnlockProgressDataHolder {
    std::deque<CarUnlockProgressDataEntry> UnlockEntries;

    /// Null if the car has no entry.
    CarUnlockProgressDataEntry* GetUnlockProgressData(int carId);
    /// For a car that has no entry yet. Gives the stored copy.
    CarUnlockProgressDataEntry& AddUnlockProgressData(CarUnlockProgressDataEntry entry) {
        return UnlockEntries.emplace_back(entry);
    }
};

struct CarAdCooldownDataEntry {
    int CarId = 0;
    std::string DeadlineString; ///< An instant.
};

/// When each car's next rewarded ad may be watched.
struct CarAdCooldownDataHolder {
    std::vector<CarAdCooldownDataEntry> Entries;

    /// None if the car has no entry, or one that is not a date.
    std::optional<engine::Instant> TryGetCooldownDeadline(int carId) const;
    void SetCooldownDeadline(int carId, engine::Instant deadline);

    static std::string FormatDeadline(engine::Instant deadline) { return deadline.toIso(); }
    static std::optional<engine::Instant> TryParseDeadline(std::string_view text) {
        return engine::Instant::parse(text);
    }
};

} // namespace game
