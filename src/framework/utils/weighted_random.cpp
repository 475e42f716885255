/*
 * Turns weights into a table of running shares and finds where a random number falls in it.
 * `RandomW` builds the table for a single pick; a caller with fixed weights can keep it and call
 * `PrecalculatedRandomW`.
 */
#include "framework/utils/weighted_random.hpp"

#include "engine/math/random.hpp"

#include <numeric>

namespace qtx::WeightedRandom {

std::vector<float> CalcLookups(std::span<const float> weights) {
    const float sum = std::accumulate(weights.begin(), weights.end(), 0.f);
    std::vector<float> lookups;
    float reached = 0;
    // Weights 1, 1 and 2 give 0.25, 0.5 and 1, so a needle of 0.6 picks index 2.
    for (const float weight : weights)
        lookups.push_back(reached += weight / sum);
    return lookups;
}

int BinarySearch(float needle, std::span<const float> lookups) {
    if (lookups.empty())
        return 0;
    // The last entry takes whatever is left: rounding can leave it short of 1.
    return static_cast<int>(std::lower_bound(lookups.begin(), lookups.end() - 1, needle) - lookups.begin());
}

int PrecalculatedRandomW(std::span<const float> lookups) {
    return lookups.empty() ? -1 : BinarySearch(engine::Random::global().value(), lookups);
}

int RandomW(std::span<const float> weights) {
    return PrecalculatedRandomW(CalcLookups(weights));
}

} // namespace qtx::WeightedRandom
