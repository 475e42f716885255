#pragma once

#include "engine/core/component.hpp"
#include "engine/core/prefab.hpp"
#include "game/progress/reward_element_context.hpp"

#include <map>

namespace engine {
class Button;
class RectTransform;
class ScrollView;
class Text;
} // namespace engine

namespace game {

class RewardConnectorFillAnimator;
class RewardElementConnectionViewStateMachine;
class RewardElementLockedStateMachine;
class RewardListLevelTransitionPlayer;
class UiPanelTween;
enum class RewardType;
struct FreeroamData;
struct LevelProgressStepData;

/// One reward of the level track on the result screen: its icon, the level it needs, its look and its race button.
class RewardElement : public engine::Component {
public:
    engine::Ref<RewardElementLockedStateMachine> _lockedStateMachine;
    engine::Ref<RewardElementConnectionViewStateMachine> _connectionStateMachine;
    engine::Ref<RewardConnectorFillAnimator> _connectorFillAnimator;
    engine::Ref<engine::Button> _raceButton;
    engine::Ref<engine::Text> _levelRequiredText; ///< May be missing.

    engine::Event<RewardElement&> OnRaceButtonPressed;

    RewardConnectorFillAnimator* ConnectorFillAnimator() const;
    void Bind(const RewardElementContext& context);
    void SetLevelRequired(int level);

private:
    void onCreate() override;
    /// The text follows a change of language.
    void onEnable() override;
    void onDestroy() override;
    void raiseRacePressed() { OnRaceButtonPressed.raise(*this); }

    std::optional<int> _levelRequired;
};

/// Which template shows each reward, by the reward's id: a map's key, or a car's id in decimals.
class RewardElementsCatalog {
public:
    class RewardElementEntry {
    public:
        game::RewardType _type{};
        std::string _id;
        engine::Prefab _prefab; ///< Its root carries a `RewardElement`.

        game::RewardType Type() const { return _type; }
        const std::string& Id() const { return _id; }
        const engine::Prefab& Prefab() const { return _prefab; }
    };

    std::string name = "RewardElementsCatalog";
    std::vector<std::optional<RewardElementEntry>> _entries; ///< An empty one is skipped.

    const std::vector<std::optional<RewardElementEntry>>& Entries() const { return _entries; }
    /// Ids are exact and case-sensitive; of two with the same id, the first counts.
    const RewardElementEntry* TryGet(std::string_view id);
    /// One of another type counts as missing.
    const RewardElementEntry* TryGet(RewardType type, std::string_view id);

private:
    void EnsureLookup();

    std::optional<std::map<std::string, std::size_t, std::less<>>> _byId; ///< Places in `_entries`.
};

/// Scrolls a vertical list so that an element of it is in view.
class RewardListScroller : public engine::Component {
public:
    engine::Ref<engine::ScrollView> _scrollRect;

    void Focus(const engine::RectTransform& target);
};

/// The reward track of the result screen: one element for each reward of the level table, unlocked ones coloured in,
/// and a race button on each unlocked one. A level that has risen since the track was last shown plays its unlocks.
class RewardListPresenter : public engine::Component {
public:
    std::shared_ptr<RewardElementsCatalog> _catalog;
    engine::Ref<engine::RectTransform> _rewardsContainer; ///< The list's content.
    engine::Ref<RewardListScroller> _scroller;
    std::vector<std::shared_ptr<const FreeroamData>> _freeroamMaps; ///< That a map reward may name.
    engine::Ref<RewardListLevelTransitionPlayer> _transitionPlayer;
    engine::Ref<UiPanelTween> _panelTween; ///< May be missing.

    /// What the result screen's intro calls: brings the list in, then plays the unlocks.
    void Show();

    const std::vector<engine::Ref<RewardElement>>& elements() const { return _spawnedElements; }
    const std::vector<LevelProgressStepData>& levels() const { return _spawnedLevels; }

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void Spawn();
    void BindConnections(int level);
    void PlayLevelTransitionAnimation();
    void CompleteLevelTransition(int level);
    void OnLevelChanged(int level);
    void QueueFocusLastUnlocked(int level);
    engine::Routine FocusNextFrame();
    void FocusLastUnlocked(int level);
    void Element_OnRaceButtonPressed(RewardElement& element);
    void StartCarRewardRace(int carId);
    void StartMapRewardRace(std::string_view mapName);
    void LeaveResultScreen();

    std::vector<engine::Ref<RewardElement>> _spawnedElements;
    std::vector<LevelProgressStepData> _spawnedLevels;
    engine::RoutineHandle _focusCoroutine;
    int _focusLevel = 0;
};

/// For developers: a column of elements from one template in given states, to look at their connectors.
class RewardElementsTest : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _container;
    engine::Prefab _template;
    std::vector<RewardUnlockState> _states{RewardUnlockState::Unlocked, RewardUnlockState::Unlocked,
                                           RewardUnlockState::Locked, RewardUnlockState::Locked};
    bool _rebuildOnStart = true;

    void Rebuild();

private:
    void onStart() override {
        if (_rebuildOnStart)
            Rebuild();
    }
};

} // namespace game
