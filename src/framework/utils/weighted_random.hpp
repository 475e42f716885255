#pragma once

#include <span>
#include <vector>

/// Picks an index with a chance in proportion to its weight.
namespace qtx::WeightedRandom {

/// The running sum of the weights, scaled to end at 1.
std::vector<float> CalcLookups(std::span<const float> weights);
/// The first entry that reaches `needle`, or the last if none does; 0 for an empty table.
int BinarySearch(float needle, std::span<const float> lookups);

// These two give -1 when there is nothing to pick.
int PrecalculatedRandomW(std::span<const float> lookups);
int RandomW(std::span<const float> weights);

} // namespace qtx::WeightedRandom
