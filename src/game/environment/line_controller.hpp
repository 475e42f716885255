#pragma once

#include "engine/core/object.hpp"
#include "engine/math/curve.hpp"

namespace engine {
class LineRenderer;
}

namespace game {

/// Keeps the colours of its object's line changing.
class LineController final : public engine::Component {
public:
    enum class AnimationType { None, SingleColorMorph, MultiColorMorph, Shuffle, Shift };
    using Keys = std::vector<engine::Gradient::Stop>;

    AnimationType myAnimationType = AnimationType::None;
    float morphTime = 2; ///< Seconds from one set of colours to the next.

    /// Colours the two ends.
    static void SetSingleColor(engine::LineRenderer& line, engine::Color color);
    /// Replaces the keys by one at each end.
    static void SetSingleColor2(engine::LineRenderer& line, engine::Color color);
    /// Colours every key.
    static void SetSingleColor3(engine::LineRenderer& line, engine::Color color);
    static void ShuffleGradient(engine::LineRenderer& line);
    static void AssignGradient(engine::LineRenderer& line, engine::Gradient gradient);

    static engine::Color RandomColor();
    static engine::Color ColorLerpMath(engine::Color first, engine::Color second, float progress);
    static Keys GradientColorKeyLerp(Keys initial, const Keys& end, float progress);
    static Keys GenerateRandomColorKeys(Keys keys);
    static engine::Gradient AddInitialCopy(engine::Gradient gradient);
    static Keys RemoveFirstAndLast(const engine::Gradient& gradient);
    /// The colour where the keys wrap round from 1 to 0.
    static engine::Color GetIntersectionColor(const Keys& keys, int lowestIndex, int highestIndex);

    static std::vector<engine::Vec3> MakeLine(engine::Vec3 initPos, engine::Vec3 endPos, int points);
    void DrawTestLine();

private:
    void onStart() override;
    engine::Routine morph(bool singleColor);
    engine::Routine shuffle();
    engine::Routine shift();

    engine::Ref<engine::LineRenderer> myLineRenderer;
};

} // namespace game
