/*
 * Builds the reward track from the level table and binds its look to the level last animated,
 * which may trail the current one. Spawning fills two parallel lists, the elements and their level
 * steps, and binding, animation, focus and race presses pair them by position. Enabling shows and
 * scrolls to the last animated level; `Show` or a level change then plays the gap up to the
 * current level, and the completion callback rebinds the list and stores the level reached. A
 * press on an unlocked reward starts a race with that car or on that map.
 */
#include "game/progress/reward_list.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/text/enum_names.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "engine/ui/layout/layout.hpp"
#include "engine/ui/text/text.hpp"
#include "game/menus/main_menu_buttons.hpp"
#include "game/menus/tweens/ui_panel_tween.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/progress/level_progress_service.hpp"
#include "game/progress/result_screen.hpp"
#include "game/progress/reward_element_animation.hpp"
#include "game/progress/reward_unlock_service.hpp"
#include "game/services/game_analytics.hpp"
#include "game/services/levels_analytics.hpp"
#include "game/state/game_context.hpp"
#include "game/state/scene_loader_service.hpp"
#include "game/state/time_manager.hpp"

namespace game {

namespace {

using namespace engine;
using Click = GameAnalytics::ResultScreenUiClickButton;

constexpr const char* presenterName = "RewardListPresenter";

GameContext& context() {
    return *GameContext::Instance;
}

LevelProgressService& levelService() {
    return *context().LevelProgressService;
}

// Gives the id to search the catalogue with, or none for an empty map key or a negative car. Car 0
// is valid and gives "0".
std::optional<std::string> rewardId(const LevelProgressRewardData& reward) {
    if (reward.Type == RewardType::Map)
        return reward.Map.empty() ? std::nullopt : std::optional(reward.Map);
    return reward.Car < 0 ? std::nullopt : std::optional(std::to_string(reward.Car));
}

// Reaching the level exactly is enough: a step of level 5 is locked at 4 and unlocked at 5.
RewardUnlockState stateAt(int level, const LevelProgressStepData& step) {
    return level >= step.Level ? RewardUnlockState::Unlocked : RewardUnlockState::Locked;
}

} // namespace

// The connector rules.

RewardConnectorVariant RewardConnectorResolver::ResolveTopView(const RewardElementContext& context) {
    using enum RewardConnectorVariant;
    // Further down, the bottom piece of the element above makes the join, so a top piece there
    // would double it.
    if (!context.IsFirst())
        return None;
    return context.State == RewardUnlockState::Unlocked ? FirstUnlocked : FirstLocked;
}

// Looks at this element and the one below. For three elements that are unlocked, unlocked and
// locked, the results are `ThisUnlockedBottomUnlocked`, `ThisUnlockedBottomLocked` and
// `LastLocked`.
RewardConnectorVariant RewardConnectorResolver::ResolveBottomView(const RewardElementContext& context) {
    using enum RewardConnectorVariant;
    using enum RewardUnlockState;
    if (context.State == Unlocked) {
        if (context.TotalCount <= 1)
            return LastUnlocked;
        if (context.HasNext()) {
            if (!context.NextState)
                return None;
            return *context.NextState == Unlocked ? ThisUnlockedBottomUnlocked : ThisUnlockedBottomLocked;
        }
        return LastUnlocked;
    }
    if (context.IsLast())
        return LastLocked;
    // An empty optional never equals `Locked`, so a missing next state gives `None`, as does an
    // unlocked element below a locked one.
    return context.NextState == Locked ? ThisLockedBottomLocked : None;
}

// One element.

void RewardElement::onCreate() {
    if (_raceButton)
        _raceButton->clicked.add(this, &RewardElement::raiseRacePressed);
}

void RewardElement::onDestroy() {
    if (_raceButton)
        _raceButton->clicked.remove(this, &RewardElement::raiseRacePressed);
}

RewardConnectorFillAnimator* RewardElement::ConnectorFillAnimator() const {
    return _connectorFillAnimator.get();
}

void RewardElement::Bind(const RewardElementContext& context) {
    if (_lockedStateMachine)
        _lockedStateMachine->EnterState(context.State);
    if (_connectionStateMachine)
        _connectionStateMachine->ResolveAndEnterState(context);
}

void RewardElement::SetLevelRequired(int level) {
    // Kept so that `onEnable` can write the text again; until a level is set, enabling leaves the
    // text alone.
    _levelRequired = level;
    if (_levelRequiredText)
        _levelRequiredText->setText(levelRequiredText(level));
}

void RewardElement::onEnable() {
    if (_levelRequired)
        SetLevelRequired(*_levelRequired);
}

// The catalogue.

void RewardElementsCatalog::EnsureLookup() {
    // Built on the first search and then kept. The map holds positions, so `_entries` must not be
    // reordered or shortened afterwards, and entries added later are not found.
    if (_byId)
        return;
    // Engages the optional even if there are no entries, so an empty catalogue isn't rebuilt at
    // each search.
    _byId.emplace();
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (!_entries[i] || _entries[i]->Id().empty())
            continue;
        // `emplace` leaves an existing key untouched and reports false, which is how the first
        // entry wins.
        if (!_byId->emplace(_entries[i]->Id(), i).second)
            Log::warning("[RewardElementsCatalog] Duplicate reward id '{}' in '{}'. Keeping the first entry.",
                         _entries[i]->Id(), name);
    }
}

const RewardElementsCatalog::RewardElementEntry* RewardElementsCatalog::TryGet(std::string_view id) {
    if (id.empty())
        return nullptr;
    EnsureLookup();
    const auto found = _byId->find(id);
    // The entry can be dereferenced because `EnsureLookup` recorded no empty ones. The pointer
    // aims into `_entries` and lasts only until that vector reallocates.
    return found == _byId->end() ? nullptr : &*_entries[found->second];
}

const RewardElementsCatalog::RewardElementEntry* RewardElementsCatalog::TryGet(RewardType type, std::string_view id) {
    const RewardElementEntry* entry = TryGet(id);
    // All types share one set of ids. If a map keyed "7" comes before car 7, the map holds the id
    // and asking for the car gives null.
    return entry && entry->Type() == type ? entry : nullptr;
}

// Scrolling.

void RewardListScroller::Focus(const RectTransform& target) {
    if (!_scrollRect || !_scrollRect->content)
        return;
    ScrollView& view = *_scrollRect;
    // Sizes and positions read below must reflect the current children, so the layout can't wait
    // for its usual pass.
    Layout::rebuildNow(*view.content);
    const RectTransform& viewport = view.viewport ? *view.viewport : view.rect();
    const float scrollable = view.content->size().y - viewport.size().y;
    // Content that fits the viewport has nowhere to scroll, and a zero here would otherwise be the
    // divisor below.
    if (scrollable <= 0)
        return;
    const float top = std::abs(target.anchoredPosition().y) - target.size().y * target.pivot().y;
    // Position 1 is the start of the list and 0 its end. With `top` 250 and 1000 to scroll, the
    // result is 0.75; a target past the scrollable range is held at 0.
    view.setVerticalPosition(1 - std::clamp(top / scrollable, 0.f, 1.f));
}

// The list.

void RewardListPresenter::onCreate() {
    Spawn();
}

void RewardListPresenter::Spawn() {
    for (const LevelProgressStepData& step : levelService().GetLevels()) {
        const RewardType type = step.Reward.Type;
        const std::optional<std::string> id = rewardId(step.Reward);
        if (!id) {
            Log::warning("[{}] Level {}: empty reward id for type {}.", presenterName, step.Level, nameOf(type));
            continue;
        }
        const RewardElementsCatalog::RewardElementEntry* entry = _catalog ? _catalog->TryGet(type, *id) : nullptr;
        if (!entry || !entry->Prefab()) {
            Log::warning("[{}] Level {}: prefab not found for id '{}' ({}).", presenterName, step.Level, *id,
                         nameOf(type));
            continue;
        }
        Object& created = entry->Prefab().instantiate(_rewardsContainer ? &_rewardsContainer->transform() : nullptr);
        RewardElement& element = created.require<RewardElement>();
        element.SetLevelRequired(step.Level);
        element.OnRaceButtonPressed.add(this, &RewardListPresenter::Element_OnRaceButtonPressed);
        // Both lists grow together, and a step skipped above enters neither, so index i means the
        // same reward in both. Connectors therefore join spawned neighbours, even if a level
        // between them was skipped.
        _spawnedElements.emplace_back(element);
        _spawnedLevels.push_back(step);
    }
}

void RewardListPresenter::onEnable() {
    // Compared with the steps' levels, not used as a position in the list. Rewards reached since
    // then stay locked in look until their unlocks play.
    const int shown = levelService().LastAnimatedRewardLevelIndex;
    BindConnections(shown);
    QueueFocusLastUnlocked(shown);
    levelService().OnLevelChanged.add(this, &RewardListPresenter::OnLevelChanged);
}

void RewardListPresenter::onDisable() {
    // `levelService()` dereferences both the context and the service, and either may already be
    // gone when this runs.
    if (GameContext::Instance && context().LevelProgressService)
        levelService().OnLevelChanged.remove(this, &RewardListPresenter::OnLevelChanged);
    std::exchange(_focusCoroutine, {}).stop();
    // A killed transition stores no level, so the next enabling binds the old look again and the
    // unlocks can still be played.
    if (_transitionPlayer)
        _transitionPlayer->Kill();
    if (_panelTween)
        _panelTween->HideImmediate();
}

void RewardListPresenter::onDestroy() {
    if (_transitionPlayer)
        _transitionPlayer->Kill();
    for (const Ref<RewardElement>& element : _spawnedElements)
        if (element)
            element->OnRaceButtonPressed.remove(this, &RewardListPresenter::Element_OnRaceButtonPressed);
}

void RewardListPresenter::Show() {
    if (_panelTween)
        _panelTween->Show({this, &RewardListPresenter::PlayLevelTransitionAnimation});
    else
        PlayLevelTransitionAnimation();
}

// The argument isn't needed: the transition reads the current level from the service.
void RewardListPresenter::OnLevelChanged(int) {
    PlayLevelTransitionAnimation();
}

// With steps at levels 2, 5 and 9, level 5 gives unlocked, unlocked, locked; the second element
// gets `Locked` as its next state and the last gets none.
void RewardListPresenter::BindConnections(int level) {
    const int count = static_cast<int>(_spawnedElements.size());
    for (int i = 0; i < count; ++i) {
        std::optional<RewardUnlockState> next;
        if (i + 1 < count)
            next = stateAt(level, _spawnedLevels[i + 1]);
        if (const Ref<RewardElement>& element = _spawnedElements[i])
            element->Bind(
                {.Index = i, .TotalCount = count, .State = stateAt(level, _spawnedLevels[i]), .NextState = next});
    }
}

void RewardListPresenter::PlayLevelTransitionAnimation() {
    const int from = levelService().LastAnimatedRewardLevelIndex;
    const int to = levelService().GetCurrentLevel();
    // An unchanged or lowered level plays nothing. As `from` moves on only at completion, a
    // further rise during a transition still starts from the same level.
    if (from >= to || !_transitionPlayer)
        return;
    _transitionPlayer->Play(_spawnedElements, _spawnedLevels, from, to,
                            [this](int level) { CompleteLevelTransition(level); });
}

void RewardListPresenter::CompleteLevelTransition(int level) {
    BindConnections(level);
    levelService().LastAnimatedRewardLevelIndex = level;
}

void RewardListPresenter::QueueFocusLastUnlocked(int level) {
    _focusLevel = level;
    // Drops a focus still waiting, so only the latest request scrolls.
    std::exchange(_focusCoroutine, {}).stop();
    _focusCoroutine = startRoutine(FocusNextFrame());
}

Routine RewardListPresenter::FocusNextFrame() {
    co_await nextFrame();
    // The routine is about to end by itself, so its handle is cleared before anyone tries to stop
    // it.
    _focusCoroutine = {};
    if (isRunning())
        FocusLastUnlocked(_focusLevel);
}

void RewardListPresenter::FocusLastUnlocked(int level) {
    if (!_scroller)
        return;
    // Goes through the whole list and keeps the last match, by position: levels 2, 5 and 9 at
    // level 6 give index 1. If none is reached, the scroll stays where it is.
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < _spawnedLevels.size(); ++i)
        if (_spawnedLevels[i].Level <= level)
            last = i;
    if (!last)
        return;
    if (const Ref<RewardElement>& element = _spawnedElements[*last])
        _scroller->Focus(element->object().require<RectTransform>());
}

void RewardListPresenter::Element_OnRaceButtonPressed(RewardElement& pressed) {
    const auto place = std::ranges::find(_spawnedElements, &pressed);
    if (place == _spawnedElements.end())
        return;
    // A copy, because the step is still read after the race start has closed the screen and begun
    // loading, and the map name is passed on as a view into it.
    const LevelProgressStepData step = _spawnedLevels[place - _spawnedElements.begin()];
    // Checks the service's current level, not the animated one, so a reward whose unlock hasn't
    // played yet already counts.
    if (!context().RewardUnlockService->IsLevelRewardUnlocked(step.Level))
        return;
    GameAnalytics::IsChangingSceneFromResultScreen = true;
    if (step.Reward.Type == RewardType::Map)
        StartMapRewardRace(step.Reward.Map);
    else
        StartCarRewardRace(step.Reward.Car);
    GameAnalytics::SendResultScreenUiClickEvent(step.Reward.Type == RewardType::Map ? Click::map : Click::car);
}

void RewardListPresenter::StartCarRewardRace(int carId) {
    SessionData& session = context().SessionData;
    // Checked before anything changes, so without a scenario the car and the result screen stay as
    // they were.
    if (!session.ScenarioArgs) {
        Log::warning("[RewardListPresenter] Cannot start car reward race: current scenario is missing.");
        return;
    }
    session.CurCar = carId;
    LeaveResultScreen();
    ScenarioUtils::LoadNextScenarioScene();
}

// A scenario with this name takes precedence over a freeroam map. The screen is left only after a
// match, so an unknown name leaves it open and the session unchanged.
void RewardListPresenter::StartMapRewardRace(std::string_view mapName) {
    SessionData& session = context().SessionData;
    const auto scenario = std::ranges::find_if(context().Scenarios,
                                               [&](const auto& data) { return data && data->ScenarioName == mapName; });
    if (scenario != context().Scenarios.end()) {
        LeaveResultScreen();
        // The session should describe one kind of race: this branch drops the freeroam data, and
        // the freeroam branch below drops the scenario arguments.
        session.FreeroamData = nullptr;
        session.SessionFlow = SessionFlow::FreshEntry;
        ScenarioUtils::StartScenario(ScenarioArgs::Builder().WithScenarioData(*scenario).Build(), false, true);
        LevelsAnalytics::SendAnalyticsEvent();
        return;
    }
    const auto map =
        std::ranges::find_if(_freeroamMaps, [&](const auto& data) { return data && data->SceneName == mapName; });
    if (map == _freeroamMaps.end()) {
        Log::warning("[RewardListPresenter] Map '{}' was not found.", mapName);
        return;
    }
    LeaveResultScreen();
    session.FreeroamData = *map;
    session.ScenarioArgs = nullptr;
    session.IsNowScenarioSession = false;
    session.SessionFlow = SessionFlow::FreshEntry;
    context().SceneLoaderService->LoadSceneAsync((*map)->SceneName);
    LevelsAnalytics::SendAnalyticsEvent();
}

void RewardListPresenter::LeaveResultScreen() {
    if (context().ResultScreenPresenter)
        context().ResultScreenPresenter->Close();
    // Runs even when there is no presenter to close, so the next scene starts at normal speed.
    TimeManager::SetTimeScale(1);
}

// The harness.

void RewardElementsTest::Rebuild() {
    if (!_container || !_template)
        return;
    // Loops over a copy, since destroying a child may change the container's own list.
    for (Transform* child : std::vector(_container->transform().children()))
        child->object().destroy();
    const int count = static_cast<int>(_states.size());
    for (int i = 0; i < count; ++i) {
        Object& created = _template.instantiate(&_container->transform());
        created.name = fmt::format("{} [{}]", _template.name, i);
        std::optional<RewardUnlockState> next;
        if (i + 1 < count)
            next = _states[i + 1];
        if (RewardElement* element = created.get<RewardElement>())
            element->Bind({.Index = i, .TotalCount = count, .State = _states[i], .NextState = next});
    }
}

} // namespace game
