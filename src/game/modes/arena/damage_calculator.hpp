#pragma once

#include "engine/core/object.hpp"
#include "framework/localization/language.hpp"
#include "game/modes/arena/arena_game_settings.hpp"

namespace engine {
class Text;
}

namespace game {

class ArenaController;
class BotManager;
struct ArenaRecord;

/// The arena's score: damage that the player deals and bots destroyed in this match, with the player's bests raised
/// in the save record as the match goes.
class DamageCalculator : public engine::Component {
public:
    std::shared_ptr<std::vector<engine::Ref<BotManager>>> _botManagers; ///< The match's pool, shared.
    engine::Ref<ArenaController> _arenaController;
    engine::Ref<engine::Text> _killedText, _damageText;
    engine::Ref<engine::Text> _killedWinPanelInGeneralText, _killedWinPanelText, _damageWinPanelText;
    engine::Ref<engine::Text> _killedRecodWinPnallText, _damageRecodWinPnallText;

    int BotsDestroyed() const { return _botDetroyed; }
    float DamageDone() const { return _damageDone; }

    /// Takes the list itself and wakes the object, which watches the listed bots from then on.
    void Init(std::shared_ptr<std::vector<engine::Ref<BotManager>>> botManagers);
    void Bot_OnDeath(BotManager& bot, engine::Transform* damageFrom);
    /// Counts the bots whose deaths the end of a death match cuts off.
    void CountAllBotsAsDestroyed();

    /// Whether the damage or death came from the player's car, or from a part that it has lost.
    static bool isPlayer(const engine::Transform* source);

private:
    void onEnable() override;
    void onDisable() override;
    void MatchEnd(MatchMode mode, bool playerAlive);
    void TakeDamage(float damage, engine::Transform* source);
    void countDestroyed(int added);
    void raiseDestroyedRecord(int count) const;
    void raiseDamageRecord(float damage) const;
    void UpdateTexts() const;
    void languageLoaded(qtx::Languages::Language) { UpdateTexts(); }
    MatchMode mode() const;
    static ArenaRecord& record();

    int _botDetroyed = 0;
    float _damageDone = 0;
    bool _stopDamageCalculation = false;
    std::vector<engine::Ref<BotManager>> _watched;
};

} // namespace game
