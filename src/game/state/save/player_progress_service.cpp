/*
 * Holds the player's progress in memory between a load at start and writes of the whole record as
 * one JSON text. `Initialize` has to run before anything uses `Progress`; until then `Save` does
 * nothing, so an early scene change or loss of focus cannot replace the stored text. A stored text
 * that fails to parse is copied aside first, and play goes on with a fresh record.
 */
#include "game/state/save/player_progress_service.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/preferences.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/save/record_json.hpp"

namespace game {
namespace {

using namespace engine;

// Skips numbers already taken, so an earlier kept text is not overwritten: with 1 and 2 in use it
// gives 3.
std::string freeUnreadableKey() {
    for (int number = 1;; ++number) {
        std::string key = fmt::format("{}{}", PlayerProgressService::unreadableKeyPrefix, number);
        if (!Preferences::has(key))
            return key;
    }
}

PlayerProgress loadRecord() {
    if (!Preferences::has(PlayerProgressService::PREFS_KEY))
        return {};
    Result<PlayerProgress> stored = fromJson<PlayerProgress>(Preferences::getString(PlayerProgressService::PREFS_KEY));
    if (stored)
        return *std::move(stored);

    // As it was, even if it is no text: a number or nothing reads as an empty text, and would be kept as one.
    const std::string key = freeUnreadableKey();
    // The copy must come before the return, since the next `Save` writes the fresh record over
    // `PREFS_KEY`.
    Preferences::copy(PlayerProgressService::PREFS_KEY, key);
    Log::error("[PlayerProgressService] The saved progress cannot be read: {}. It is kept under \"{}\".",
               stored.error(), key);
    return {};
}

/// Slots are indexed by car id, and ids have gaps.
int slotsNeededFor(const carsData& catalogue) {
    int needed = catalogue.CarsCount();
    for (const auto& car : catalogue._carsData)
        needed = std::max(needed, car->ID + 1);
    return needed;
}

} // namespace

void PlayerProgressService::Initialize() {
    Progress = std::make_unique<PlayerProgress>(loadRecord());
    Progress->CarDamageSettingsData = {};
    Progress->SlotsConfig.EnsureSlotsCapacity(slotsNeededFor(*GameContext::Instance->CarsData));

    const TimeLimitedEventsData& events = Progress->TimeLimitedEventsData;
    // Saved at once, so that the rotation keeps this start even if the run ends without another
    // save.
    if (events.EnsureRotationStarted(WallClock::now(), events.IsEnabled, *Progress))
        Save();
}

void PlayerProgressService::Save() {
    if (!Progress)
        return;
    Preferences::setString(PREFS_KEY, toJson(*Progress));
    Preferences::flush();
}

void PlayerProgressService::onCreate() {
    Scene::activeChanged().add(this, &PlayerProgressService::onSceneChanged);
}

void PlayerProgressService::onDestroy() {
    Scene::activeChanged().remove(this, &PlayerProgressService::onSceneChanged);
}

void PlayerProgressService::onFocus(bool focused) {
    if (!focused)
        Save();
}

} // namespace game
