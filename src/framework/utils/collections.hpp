#pragma once

#include "engine/core/transform.hpp"
#include "engine/math/random.hpp"
#include "engine/text/format.hpp"

#include <algorithm>
#include <ranges>
#include <stdexcept>
#include <vector>

// Helpers for lists. All that is random here draws on the game's shared generator.

namespace qtx {
namespace Utils {

inline int randomIndexBelow(std::size_t count) {
    return engine::Random::global().range(0, static_cast<int>(count));
}

void ShuffleThis(std::ranges::random_access_range auto& list) {
    if (std::size(list) < 2)
        return;
    for (std::size_t n = std::size(list); n > 0; --n)
        std::iter_swap(std::begin(list) + (n - 1), std::begin(list) + randomIndexBelow(n));
}

/// Gives the shuffled items; `list` itself is shuffled too, unless `create_copy`.
template <class List>
List Shuffle(List& list, bool create_copy) {
    List shuffled = list;
    ShuffleThis(shuffled);
    if (!create_copy)
        list = shuffled;
    return shuffled;
}

template <class Collection>
auto CopyList(const Collection& collection) {
    return std::vector<std::ranges::range_value_t<Collection>>(std::begin(collection), std::end(collection));
}

auto CopyArray(const auto& array) {
    return CopyList(array);
}

template <class T>
std::vector<T> CopyAndAddToEnd(std::vector<T> array, std::type_identity_t<T> element) {
    array.push_back(std::move(element));
    return array;
}

/// A plain copy if the index is outside the array.
template <class T>
std::vector<T> CopyAndRemoveAt(std::vector<T> array, int index) {
    if (index >= 0 && index < std::ssize(array))
        array.erase(array.begin() + index);
    return array;
}

/// Looks round the list from a random place for an item that satisfies `predicate`, and settles for that place if
/// none does. An empty list throws.
int GetRandomIndex(const std::ranges::random_access_range auto& list, auto predicate) {
    const int count = static_cast<int>(std::size(list));
    if (count == 0)
        throw std::invalid_argument("Get Random Element from empty list");
    const int start = randomIndexBelow(count);
    for (int step = 0; step < count; ++step)
        if (const int index = (start + step) % count; predicate(list[index]))
            return index;
    return start;
}

auto GetRandomElement(const std::ranges::random_access_range auto& list, auto predicate) {
    return list[GetRandomIndex(list, predicate)];
}

/// An empty list throws.
auto GetRandomElement(const std::ranges::random_access_range auto& list) {
    return GetRandomElement(list, [](const auto&) { return true; });
}

/// Asks `selector` about the children, from a random one on, and gives its first answer that is not null.
template <class Selector, class Result = std::invoke_result_t<Selector, engine::Transform&>>
Result GetRandomElement(const engine::Transform& container, Selector selector) {
    const int count = container.childCount();
    const int start = count > 0 ? randomIndexBelow(count) : 0;
    for (int step = 0; step < count; ++step) {
        Result result = selector(container.child((start + step) % count));
        if constexpr (requires { *result; })
            if (!result)
                continue;
        return result;
    }
    return {};
}

/// A line for each item: its index, a colon and a tab, its text.
std::string EnumerableToString(const auto& collection) {
    std::string text;
    int index = 0;
    for (const auto& item : collection)
        text += engine::formatText("{0}:\t{1}\n", index++, item);
    return text;
}

/// The same under a line that gives the length. A map shows its keys in place of indices.
template <class Collection>
std::string ConvertToString(const Collection& collection) {
    std::string text = engine::formatText("Length = {0}\n", std::size(collection));
    if constexpr (requires { typename Collection::mapped_type; }) {
        for (const auto& [key, value] : collection)
            text += engine::formatText("{0}:\t{1}\n", key, value);
    } else {
        text += EnumerableToString(collection);
    }
    return text;
}

} // namespace Utils

namespace ArrayExtensions {

template <class Array>
void ResetArray(Array& array) {
    std::fill(std::begin(array), std::end(array), std::ranges::range_value_t<Array>{});
}

} // namespace ArrayExtensions

/// A list that deals its items in a shuffled order, each once before any comes again.
template <class T>
class RandomList : public std::vector<T> {
public:
    int index = 0; ///< Of the item dealt last.

    RandomList() = default;
    explicit RandomList(int capacity) { this->reserve(capacity); }
    RandomList(std::initializer_list<T> items) : std::vector<T>(items) {}
    explicit RandomList(const std::ranges::range auto& collection)
        : std::vector<T>(std::begin(collection), std::end(collection)) {}

    /// Shuffles first if the length has changed by two or more since the last shuffle. Empty gives `T{}`.
    T Get() {
        const int count = static_cast<int>(this->size());
        if (count == 0)
            return T{};
        if (std::abs(last_shuffled - count) >= 2) {
            Utils::ShuffleThis(*this);
            last_shuffled = count;
            index = 0;
        }
        index = (index + 1) % count;
        return (*this)[index];
    }

    void ForceShuffle() { last_shuffled = neverShuffled; }

private:
    static constexpr int neverShuffled = -3;

    int last_shuffled = neverShuffled; ///< The length at the last shuffle.
};

} // namespace qtx
