#include "engine/math/curve.hpp"

#include <algorithm>

namespace engine {
namespace {

float slopeBetween(const Curve::Key& a, const Curve::Key& b) {
    return a.time == b.time ? 0 : (b.value - a.value) / (b.time - a.time);
}

} // namespace

Curve::Curve(std::initializer_list<Key> keys) {
    for (const Key& key : keys)
        addKey(key);
}

Curve Curve::linear(std::initializer_list<Vec2> points) {
    Curve curve;
    for (const Vec2 point : points)
        curve.addKey({point.x, point.y});
    for (std::size_t i = 1; i < curve.keys_.size(); ++i)
        curve.keys_[i - 1].outSlope = curve.keys_[i].inSlope = slopeBetween(curve.keys_[i - 1], curve.keys_[i]);
    return curve;
}

Curve Curve::smooth(std::initializer_list<Vec2> points) {
    Curve curve;
    for (const Vec2 point : points)
        curve.addSmoothKey(point.x, point.y);
    return curve;
}

std::vector<Curve::Key>::iterator Curve::firstKeyFrom(float time) {
    return std::ranges::lower_bound(keys_, time, {}, &Key::time);
}

bool Curve::addKey(Key key) {
    const auto place = firstKeyFrom(key.time);
    if (place != keys_.end() && place->time == key.time)
        return false;
    keys_.insert(place, key);
    return true;
}

bool Curve::addSmoothKey(float time, float value) {
    if (!addKey({time, value}))
        return false;
    const std::size_t index = firstKeyFrom(time) - keys_.begin();
    for (std::size_t i = index > 0 ? index - 1 : 0; i < std::min(index + 2, keys_.size()); ++i)
        smoothSlopes(i);
    return true;
}

void Curve::smoothSlopes(std::size_t index) {
    const Key& before = keys_[index > 0 ? index - 1 : 0];
    const Key& after = keys_[std::min(index + 1, keys_.size() - 1)];
    keys_[index].inSlope = keys_[index].outSlope = slopeBetween(before, after);
}

float Curve::evaluate(float time) const {
    if (keys_.empty())
        return 0;
    const Key &first = keys_.front(), &last = keys_.back();
    if (loops && keys_.size() > 1)
        time = first.time + repeat(time - first.time, last.time - first.time);
    if (!(time > first.time))
        return first.value;
    if (time >= last.time)
        return last.value;

    const auto next = std::ranges::upper_bound(keys_, time, {}, &Key::time);
    const Key &from = *(next - 1), &to = *next;
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    return smoothStep(from.value, to.value, t) + span * t * (1 - t) * (from.outSlope * (1 - t) - to.inSlope * t);
}

Color Gradient::evaluate(float time) const {
    if (stops.empty())
        return Color::white;
    const auto next = std::ranges::upper_bound(stops, time, {}, &Stop::time);
    if (next == stops.begin())
        return next->color;
    const Stop& previous = *(next - 1);
    if (next == stops.end())
        return previous.color;
    return lerp(previous.color, next->color, inverseLerp(previous.time, next->time, time));
}

} // namespace engine
