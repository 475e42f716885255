#pragma once

#include "engine/math/random.hpp"
#include "engine/platform/wall_clock.hpp"

#include <algorithm>
#include <deque>
#include <ranges>
#include <vector>

namespace qtx::EnumerableExtensions {

/// Seeded from the clock, and apart from the game's generator so that a shuffle never changes a run.
inline engine::Random& m_Random() {
    static engine::Random random(engine::WallClock::now().ticks);
    return random;
}

template <std::ranges::range Source>
using ListOf = std::vector<std::ranges::range_value_t<Source>>;

template <class Source>
ListOf<Source> Randomize(const Source& source) {
    ListOf<Source> items(std::ranges::begin(source), std::ranges::end(source));
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i)
        std::iter_swap(items.begin() + i, items.begin() + m_Random().range(i, count));
    return items;
}

/// Ends with `doLast`, once, whether or not the source has it.
template <class Source>
ListOf<Source> Randomize(const Source& source, const std::ranges::range_value_t<Source>& doLast) {
    ListOf<Source> items = Randomize(source);
    std::erase(items, doLast);
    items.push_back(doLast);
    return items;
}

/// Each other item once, then `doLast` as it stands.
template <class Source>
ListOf<Source> Randomize(const Source& source, const ListOf<Source>& doLast) {
    ListOf<Source> items;
    for (const auto& item : Randomize(source))
        if (std::ranges::count(doLast, item) == 0 && std::ranges::count(items, item) == 0)
            items.push_back(item);
    items.insert(items.end(), doLast.begin(), doLast.end());
    return items;
}

template <class Source>
auto ToQueue(const Source& source) {
    return std::deque<std::ranges::range_value_t<Source>>(std::ranges::begin(source), std::ranges::end(source));
}

/// Of the first equal item; -1 if there is none.
template <class Source>
int GetIndex(const Source& source, const std::ranges::range_value_t<Source>& item) {
    const auto found = std::ranges::find(source, item);
    return found == std::ranges::end(source) ? -1 : static_cast<int>(std::distance(std::ranges::begin(source), found));
}

} // namespace qtx::EnumerableExtensions
