/*
 * Keeps a line's gradient changing through a coroutine chosen once, at start, from
 * myAnimationType. Each routine reads the gradient now on the renderer, changes its stops and
 * waits, so the renderer itself holds the state of the animation. The static helpers supply the
 * single steps and can also be used on other lines.
 */
#include "game/environment/line_controller.hpp"

#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/render/effects/line_renderer.hpp"

namespace game {
namespace {

using namespace engine;

constexpr float shufflePeriod = 0.5f;   // s
constexpr float shiftPerFrame = 0.001f; // Of the line's length.

} // namespace

void LineController::onStart() {
    myLineRenderer = object().require<LineRenderer>();
    if (myAnimationType == AnimationType::SingleColorMorph || myAnimationType == AnimationType::MultiColorMorph)
        startRoutine(morph(myAnimationType == AnimationType::SingleColorMorph));
    else if (myAnimationType == AnimationType::Shuffle)
        startRoutine(shuffle());
    else if (myAnimationType == AnimationType::Shift)
        startRoutine(shift());
}

Routine LineController::morph(bool singleColor) {
    if (singleColor)
        SetSingleColor2(*myLineRenderer, myLineRenderer->gradient.stops.at(0).color);
    while (true) {
        const Keys start = myLineRenderer->gradient.stops;
        Keys target = GenerateRandomColorKeys(start);
        // SetSingleColor2 left two keys, so matching the last to the first makes the whole line
        // head for one colour.
        if (singleColor)
            target.back().color = target.front().color;
        for (float elapsed = 0; elapsed < morphTime;) {
            // Time is added first, so the last step has a ratio of at least 1: with morphTime 2
            // and frames of 0.5 s it goes 0.25, 0.5, 0.75, 1.
            elapsed += Time::delta();
            myLineRenderer->gradient.stops = GradientColorKeyLerp(start, target, elapsed / morphTime);
            co_await nextFrame();
        }
        // With a morphTime of zero or less the loop above is skipped, and this wait keeps the
        // endless loop from hanging the game.
        co_await nextFrame();
    }
}

Routine LineController::shuffle() {
    while (true) {
        ShuffleGradient(*myLineRenderer);
        co_await seconds(shufflePeriod);
    }
}

Routine LineController::shift() {
    // Each pass drops the first and last key, so a copy at 0 is added to be dropped in place of
    // the real first. Stops at 0, 0.5 and 1 leave those at 0 and 0.5 to travel.
    AssignGradient(*myLineRenderer, AddInitialCopy(myLineRenderer->gradient));
    for (Keys keys; !(keys = RemoveFirstAndLast(myLineRenderer->gradient)).empty();) {
        // A key that would pass 1 goes back by a whole length: 0.9995 would reach 1.0005 and lands
        // on 0.0005.
        for (Gradient::Stop& key : keys)
            key.time += key.time + shiftPerFrame > 1 ? shiftPerFrame - 1 : shiftPerFrame;
        // A wrapped key is now the earliest but still stands last; GetIntersectionColor needs the
        // order restored.
        std::ranges::stable_sort(keys, {}, &Gradient::Stop::time);
        const Color atEnds = GetIntersectionColor(keys, 0, static_cast<int>(keys.size()) - 1);
        keys.insert(keys.begin(), {0, atEnds});
        keys.push_back({1, atEnds});
        myLineRenderer->gradient.stops = keys;
        co_await nextFrame();
    }
}

void LineController::SetSingleColor(LineRenderer& line, Color color) {
    if (Keys& keys = line.gradient.stops; !keys.empty())
        keys.front().color = keys.back().color = color;
}

void LineController::SetSingleColor2(LineRenderer& line, Color color) {
    line.gradient = Gradient::between(color, color);
}

void LineController::SetSingleColor3(LineRenderer& line, Color color) {
    for (Gradient::Stop& key : line.gradient.stops)
        key.color = color;
}

void LineController::ShuffleGradient(LineRenderer& line) {
    Keys& keys = line.gradient.stops;
    for (Gradient::Stop& key : keys)
        std::swap(key.color, keys[Random::global().range(0, static_cast<int>(keys.size()) - 1)].color);
}

void LineController::AssignGradient(LineRenderer& line, Gradient gradient) {
    line.gradient = std::move(gradient);
}

Color LineController::RandomColor() {
    Random& random = Random::global();
    return {random.value(), random.value(), random.value()};
}

Color LineController::ColorLerpMath(Color first, Color second, float progress) {
    return lerpUnclamped(first, second, progress).withAlpha(1);
}

LineController::Keys LineController::GradientColorKeyLerp(Keys initial, const Keys& end, float progress) {
    for (std::size_t i = 0; i < initial.size(); ++i)
        initial[i].color = lerp(initial[i].color, end.at(i).color, progress);
    return initial;
}

LineController::Keys LineController::GenerateRandomColorKeys(Keys keys) {
    for (Gradient::Stop& key : keys)
        key.color = RandomColor();
    return keys;
}

Gradient LineController::AddInitialCopy(Gradient gradient) {
    gradient.stops.insert(gradient.stops.begin(), {0, gradient.stops.at(0).color});
    return gradient;
}

LineController::Keys LineController::RemoveFirstAndLast(const Gradient& gradient) {
    return gradient.stops.size() > 2 ? Keys(gradient.stops.begin() + 1, gradient.stops.end() - 1) : Keys();
}

Color LineController::GetIntersectionColor(const Keys& keys, int lowestIndex, int highestIndex) {
    const Gradient::Stop &low = keys.at(lowestIndex), &high = keys.at(highestIndex);
    // The low key is taken one length further on, so that 1 lies between the two. With keys at 0.9
    // and 0.2, the seam is a third of the way from 0.9 to 1.2, so a third of the low colour is
    // mixed in.
    return lerp(high.color, low.color, inverseLerp(high.time, low.time + 1, 1));
}

std::vector<Vec3> LineController::MakeLine(Vec3 initPos, Vec3 endPos, int points) {
    std::vector<Vec3> line;
    // Dividing by points - 1 puts the last point on endPos. The max avoids a division by zero for
    // a single point, which lands on initPos.
    for (int i = 0; i < points; ++i)
        line.push_back(lerp(initPos, endPos, static_cast<float>(i) / static_cast<float>(std::max(points - 1, 1))));
    return line;
}

void LineController::DrawTestLine() {
    object().require<LineRenderer>().points = MakeLine({-5, 0, 0}, {5, 0, 0}, 100);
}

} // namespace game
