#pragma once

#include "engine/math/color.hpp"

#include <initializer_list>
#include <vector>

namespace engine {

/// A value over time, as cubic Hermite segments between keys.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inSlope = 0;
        float outSlope = 0;
    };

    bool loops = false; ///< Outside its keys the curve repeats; otherwise it holds the end values.

    Curve() = default;
    Curve(std::initializer_list<Key> keys);
    /// Straight lines through the points (time, value).
    static Curve linear(std::initializer_list<Vec2> points);
    /// A rounded line through the points (time, value).
    static Curve smooth(std::initializer_list<Vec2> points);
    static Curve constant(float value) { return {{0, value}}; }

    /// Inserts in time order; a second key at the same time is refused.
    bool addKey(Key key);
    /// Inserts a key and rounds the curve through it and its neighbours.
    bool addSmoothKey(float time, float value);
    const std::vector<Key>& keys() const { return keys_; }

    /// 0 for a curve without keys.
    float evaluate(float time) const;

private:
    std::vector<Key>::iterator firstKeyFrom(float time);
    void smoothSlopes(std::size_t index);

    std::vector<Key> keys_;
};

/// A colour over 0..1, blended between stops.
struct Gradient {
    struct Stop {
        float time = 0;
        Color color;
    };

    std::vector<Stop> stops; ///< In time order.

    static Gradient between(Color from, Color to) { return {{{0, from}, {1, to}}}; }

    /// White for a gradient without stops.
    Color evaluate(float time) const;
};

} // namespace engine
