#pragma once

#include <optional>

namespace game {

enum class RewardUnlockState { Locked, Unlocked };

/// The piece that joins a reward element to its neighbour, as it looks at either end of the list.
enum class RewardConnectorVariant {
    None,
    FirstLocked,
    FirstUnlocked,
    ThisUnlockedBottomLocked,
    ThisUnlockedBottomUnlocked,
    ThisLockedBottomLocked,
    LastLocked,
    LastUnlocked,
};

/// What a reward element needs to choose its look.
struct RewardElementContext {
    int Index = 0; ///< In the list.
    int TotalCount = 0;
    RewardUnlockState State = RewardUnlockState::Locked;
    std::optional<RewardUnlockState> NextState; ///< Of the element below; none for the last.

    bool IsFirst() const { return Index <= 0; }
    bool IsLast() const { return TotalCount <= 1 || Index >= TotalCount - 1; }
    bool HasNext() const { return TotalCount > 1 && Index < TotalCount - 1; }
};

struct RewardConnectorResolver {
    static RewardConnectorVariant ResolveTopView(const RewardElementContext& context);
    static RewardConnectorVariant ResolveBottomView(const RewardElementContext& context);
};

} // namespace game
