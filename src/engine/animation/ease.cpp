#include "engine/animation/ease.hpp"

#include "engine/math/scalar.hpp"

namespace engine {
namespace {

float backIn(float t) {
    constexpr float pullBack = 1.70158f; // Overshoots by a tenth.
    return t * t * ((pullBack + 1) * t - pullBack);
}

float elasticIn(float t) {
    constexpr float period = 0.3f;
    return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * pi / period);
}

/// A dropped ball, backwards: each arc is half as long and a quarter as high as the one before.
float bounceIn(float t) {
    const float time = (1 - t) * 2.75f;
    if (time < 1)
        return 1 - square(time);
    if (time < 2)
        return square(0.5f) - square(time - 1.5f);
    if (time < 2.5f)
        return square(0.25f) - square(time - 2.25f);
    return square(0.125f) - square(time - 2.625f);
}

/// The `In` form of each family, in the order of `Ease`.
constexpr std::array<float (*)(float), 10> families{
    [](float t) { return 1 - std::cos(t * pi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    elasticIn,
    backIn,
    bounceIn,
};

enum Form { In, Out, InOut, FormCount };

} // namespace

float eased(Ease ease, float t) {
    if (ease == Ease::Linear || t <= 0 || t >= 1)
        return clamp01(t);
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto in = families.at(index / FormCount);
    switch (index % FormCount) {
    case In:
        return in(t);
    case Out:
        return 1 - in(1 - t);
    default:
        return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

} // namespace engine
