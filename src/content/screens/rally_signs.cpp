/*
 * Builds one HUD prefab for each co-driver call, pairing the words with an icon picked from their
 * wording. The position in callWords is the call's number, so inserting or moving an entry
 * renumbers every call after it. Nothing is built until a prefab's builder runs on its root.
 */
#include "content/screens/rally_signs.hpp"

#include "content/screens/widgets.hpp"
#include "engine/animation/animator.hpp"
#include "engine/ui/canvas.hpp"

#include <array>

namespace content {

using namespace engine;

namespace {

/// In the order of the calls.
constexpr std::array callWords{
    "CAUTION",
    "CHICANE LEFT",
    "CHICANE RIGHT",
    "5 LEFT",
    "5 RIGHT",
    "FLAT LEFT",
    "FLAT RIGHT",
    "4 LEFT",
    "4 RIGHT",
    "HAIRPIN LEFT",
    "HAIRPIN RIGHT",
    "INTO 5 LEFT",
    "INTO 5 RIGHT",
    "INTO 4 LEFT",
    "INTO 4 RIGHT",
    "INTO 1 LEFT",
    "INTO 1 RIGHT",
    "INTO 6 LEFT",
    "INTO 6 RIGHT",
    "INTO 3 LEFT",
    "INTO 3 RIGHT",
    "INTO 2 LEFT",
    "INTO 2 RIGHT",
    "NARROWS",
    "1 LEFT",
    "1 RIGHT",
    "BIG JUMP",
    "FINISH",
    "JUMP",
    "6 LEFT",
    "6 RIGHT",
    "SQUARE LEFT",
    "SQUARE RIGHT",
    "3 LEFT",
    "3 RIGHT",
    "2 LEFT",
    "2 RIGHT",
    "5",
    "4",
    "3",
    "2",
    "1",
    "GO!",
    "WATER SPLASH",
};

// Tests run from the ending of the words: "HAIRPIN LEFT" gives "u_turn_left", "INTO 5 LEFT" gives
// "turn_left", and "BIG JUMP" shares the icon of "JUMP". Bare numbers, "GO!" and "FINISH" fall
// through to the flag.
std::string_view iconOf(std::string_view words) {
    if (words.ends_with("LEFT"))
        return words.starts_with("HAIRPIN") ? "u_turn_left" : "turn_left";
    if (words.ends_with("RIGHT"))
        return words.starts_with("HAIRPIN") ? "u_turn_right" : "turn_right";
    if (words.ends_with("JUMP"))
        return "flight_takeoff";
    if (words == "WATER SPLASH")
        return "water";
    if (words == "CAUTION" || words == "NARROWS")
        return "warning";
    return "flag";
}

void buildSign(Object& root, std::string_view words) {
    constexpr float showTime = 0.25f;
    constexpr float hideTime = 0.3f;
    constexpr float below = 96; // Units from the top of the screen: under the clock.
    const Box plate = becoming(root).hudPlate("Co-driver sign");
    plate.rect().place(Anchor::Top, {0, -below}, {0, 0});
    plate.icon(iconOf(words), 40, Theme::accent);
    plate.hudText(std::string(words), 34);
    CanvasGroup& group = root.add<CanvasGroup>();
    // The sign is only for reading, so it must not take presses meant for what lies under it.
    group.blocksPointers = false;
    Transform& card = root.transform();
    Animator& animator = root.add<Animator>();
    // The poses hold references to the group and transform of this same root. Halfway through
    // appearing, at t = 0.5, alpha is 0.5 and scale 0.9; hiding fades only and leaves the scale
    // alone.
    animator.states = {
        {.name = "appearSymbol",
         .length = showTime,
         .pose =
             [&group, &card](float t) {
                 group.setAlpha(t);
                 card.setLocalScale(Vec3(lerp(0.8f, 1.f, t)));
             }},
        {.name = "hideSymbol", .length = hideTime, .pose = [&group](float t) { group.setAlpha(1 - t); }},
    };
}

} // namespace

std::vector<Prefab> rallySigns() {
    std::vector<Prefab> signs;
    // Each builder captures its own view of the words, which stays valid because callWords points
    // at string literals.
    for (const std::string_view words : callWords)
        signs.push_back({"Co-driver sign", [words](Object& root) { buildSign(root, words); }});
    return signs;
}

} // namespace content
