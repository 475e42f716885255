/*
 * Lets tests compare vectors and numbers within limits and prints vectors readably when a check
 * fails.
 */
#pragma once

#include "engine/math/vector.hpp"

#include <gmock/gmock.h>

namespace glm {

// Has to be in the vector's own namespace, where GoogleTest finds it by argument-dependent lookup.
template <int N, class T>
void PrintTo(const vec<N, T>& v, std::ostream* out) {
    for (int i = 0; i < N; ++i)
        *out << (i == 0 ? "(" : ", ") << v[i];
    *out << ")";
}

} // namespace glm

namespace support {

/// `EXPECT_THAT(position, IsNear(Vec3(1, 2, 3), 0.01f))`
MATCHER_P2(IsNear, expected, tolerance, "") {
    // The limit itself still counts as near.
    return distance(arg, expected) <= tolerance;
}

auto IsNear(auto expected) {
    return IsNear(expected, 1e-4f);
}

MATCHER_P2(IsBetween, low, high, "") {
    return arg >= low && arg <= high;
}

} // namespace support
