/*
 * Keeps the score of an arena match. Damage events from the watched bots add to the total when the
 * player caused them, and deaths reach it through Bot_OnDeath. Each change goes on to the save
 * record's bests and then to the texts, so records rise during the match and not at its end. The
 * match mode decides which deaths count, which bests are raised and which are shown.
 */
#include "game/modes/arena/damage_calculator.hpp"

#include "engine/ui/text/text.hpp"
#include "framework/localization/localization_manager.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/modes/arena/arena_controller.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/state/game_context.hpp"
#include "game/state/save/player_progress.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/door_joint.hpp"
#include "game/vehicles/parts/engine_joint.hpp"

#include <fmt/format.h>

namespace game {

using namespace engine;

namespace {

void show(const Ref<Text>& text, const std::string& words) {
    if (text)
        text->setText(words);
}

} // namespace

bool DamageCalculator::isPlayer(const Transform* source) {
    if (!source)
        return false;
    const Object& hitter = source->object();
    // The player's car is told by this controller, which is also what separates its panels from
    // those of other cars below.
    if (hitter.get<QVL_CarControllerV3>())
        return true;
    // A panel or the engine that the player's car has lost still hits for it: the crash that tore it off threw it.
    // Told by the car's controller alone, the player's blow would go uncredited whenever it landed through a bumper
    // or a door hanging loose, or one lying on the floor that a bot ran into.
    if (const doorJoint* panel = hitter.get<doorJoint>())
        return panel->car() && panel->car()->object().get<QVL_CarControllerV3>();
    // An engine block needs only a car to belong to, while a panel's car must also carry the
    // player's controller.
    const engineJoint* block = hitter.get<engineJoint>();
    return block && block->Car();
}

ArenaRecord& DamageCalculator::record() {
    // This is the record in the player's progress itself, so whatever is written through it
    // changes the progress directly.
    return GameContext::Instance->PlayerProgress().ArenaRecord;
}

MatchMode DamageCalculator::mode() const {
    // Without an arena controller the match counts as endless, and the two methods that raise the
    // per-mode bests then change nothing.
    return _arenaController ? _arenaController->matchMode() : MatchMode::Endless;
}

void DamageCalculator::Init(std::shared_ptr<std::vector<Ref<BotManager>>> botManagers) {
    // The list has to be in place before the object wakes, since onEnable copies it and subscribes
    // to its bots.
    _botManagers = std::move(botManagers);
    object().setActive(true);
}

void DamageCalculator::onEnable() {
    ArenaController::OnMatchEnd.add(this, &DamageCalculator::MatchEnd);
    qtx::LocalizationManager::OnLanguageLoaded.add(this, &DamageCalculator::languageLoaded);
    if (_botManagers)
        _watched = *_botManagers;
    for (const Ref<BotManager>& bot : _watched)
        if (bot)
            bot->healthController().OnTakeDamage.add(this, &DamageCalculator::TakeDamage);
    UpdateTexts();
}

void DamageCalculator::onDisable() {
    ArenaController::OnMatchEnd.remove(this, &DamageCalculator::MatchEnd);
    qtx::LocalizationManager::OnLanguageLoaded.remove(this, &DamageCalculator::languageLoaded);
    for (const Ref<BotManager>& bot : _watched)
        if (bot)
            bot->healthController().OnTakeDamage.remove(this, &DamageCalculator::TakeDamage);
    _watched.clear();
}

void DamageCalculator::MatchEnd(MatchMode, bool) {
    // Only damage stops counting here. Destroyed bots can still be added afterwards, which
    // CountAllBotsAsDestroyed needs.
    _stopDamageCalculation = true;
}

void DamageCalculator::TakeDamage(float damage, Transform* source) {
    // Damage from other bots, from the arena or from an unknown source is left out of the score.
    if (!isPlayer(source) || _stopDamageCalculation)
        return;
    _damageDone += damage;
    raiseDamageRecord(_damageDone);
    UpdateTexts();
}

void DamageCalculator::Bot_OnDeath(BotManager&, Transform* damageFrom) {
    // In a death match every bot's death counts, whoever caused it; in the other modes only the
    // player's kills do.
    if (isPlayer(damageFrom) || mode() == MatchMode::DeathMatch)
        countDestroyed(1);
}

void DamageCalculator::countDestroyed(int added) {
    _botDetroyed += added;
    raiseDestroyedRecord(_botDetroyed);
    // The general total is a lifetime sum, so it takes the increase, whereas the per-mode bests
    // are compared with the whole count of this match.
    record().MaxDestroyedInGeneral += added;
    UpdateTexts();
}

void DamageCalculator::CountAllBotsAsDestroyed() {
    if (!_botManagers)
        return;
    // A bot's death is announced only some time after its hit points run out, so at the end there
    // can be dead bots that were not counted. With 5 dead and 3 counted, 2 are added; when the
    // count is already level or ahead, nothing changes.
    const auto dead = std::ranges::count_if(
        *_botManagers, [](const Ref<BotManager>& bot) { return bot && bot->healthController().IsDead(); });
    if (dead > _botDetroyed)
        countDestroyed(static_cast<int>(dead) - _botDetroyed);
}

void DamageCalculator::raiseDestroyedRecord(int count) const {
    ArenaRecord& best = record();
    // Endless matches have no best of their own, so they fall through both branches. The damage
    // record follows the same rule.
    if (mode() == MatchMode::DeathMatch)
        best.MaxDestroyedInDeathMatch = std::max(best.MaxDestroyedInDeathMatch, count);
    else if (mode() == MatchMode::TimeMatch)
        best.MaxDestroyedInTimeMatch = std::max(best.MaxDestroyedInTimeMatch, count);
}

void DamageCalculator::raiseDamageRecord(float damage) const {
    ArenaRecord& best = record();
    if (mode() == MatchMode::DeathMatch)
        best.MaxDamageInDeathMatch = std::max(best.MaxDamageInDeathMatch, damage);
    else if (mode() == MatchMode::TimeMatch)
        best.MaxDamageInTimeMatch = std::max(best.MaxDamageInTimeMatch, damage);
}

void DamageCalculator::UpdateTexts() const {
    using qtx::LocalizationManager;
    const ArenaRecord& best = record();
    const bool timeMatch = mode() == MatchMode::TimeMatch;
    // Every mode but the time match shows the death match bests, an endless match included.
    const int destroyedBest = timeMatch ? best.MaxDestroyedInTimeMatch : best.MaxDestroyedInDeathMatch;
    const float damageBest = timeMatch ? best.MaxDamageInTimeMatch : best.MaxDamageInDeathMatch;
    const std::string destroyed = LocalizationManager::GetString("ArenaMenu/Destroyed");
    // Only a death match has a fixed number of bots to set the count against: 3 of 10 reads as
    // "3/10" after the label, elsewhere just as "3".
    if (mode() == MatchMode::DeathMatch && _arenaController)
        show(_killedText, fmt::format("{} - {}/{}", destroyed, _botDetroyed, _arenaController->InitialBotCount()));
    else
        show(_killedText, fmt::format("{} - {}", destroyed, _botDetroyed));
    show(_damageText,
         fmt::format("{} - {:.1f}", LocalizationManager::GetString("Arena/WinPanel/DamageDone"), _damageDone));
    show(_killedWinPanelInGeneralText, fmt::format("Destroyed in general - {}", best.MaxDestroyedInGeneral));
    show(_killedWinPanelText, fmt::format("Destroyed - {}", _botDetroyed));
    show(_damageWinPanelText, fmt::format("Damage done - {:.1f}", _damageDone));
    show(_killedRecodWinPnallText, fmt::format("Record destroyed - {}", destroyedBest));
    show(_damageRecodWinPnallText, fmt::format("Record damage done - {:.1f}", damageBest));
}

} // namespace game
