/*
 * Collects small helpers for identifiers, text, elapsed time, cameras and animation. Some keep
 * state in `Preferences`: `GetUID` stores its identifier there, and `SetCurrentTimeToPref` writes
 * an instant that both `HasTimePassed` overloads read back through `storedTime`. Both writers call
 * `NextFrameCall::SavePrefs` after setting their value. `FadeAction` is a coroutine that takes its
 * speed from `CalcMultiplier` and moves a group's alpha frame by frame.
 */
#include "framework/utils/utils.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "framework/services/next_frame_call.hpp"

#include <md5.h>

#include <random>

namespace qtx::Utils {

using namespace engine;

namespace {

constexpr std::string_view uidKey = "UID";

// A stored time is the instant's ticks in the low 62 bits, with the top bit set.
constexpr std::int64_t storedTimeMark = std::numeric_limits<std::int64_t>::min();
// The mask drops both top bits: 5 ticks are stored as -9223372036854775803 and come out as 5
// again.
constexpr std::int64_t storedTicksMask = (std::int64_t{1} << 62) - 1;

/// Version 4. Not from the game's generator, whose seed two installations may share.
std::string newGuid() {
    std::random_device random;
    const auto word = [&random] { return random() & 0xffff; };
    // The shifts make room for the fixed top bits: 0xabcd >> 4 | 0x4000 is 0x4abc, and the fourth
    // group runs from 0x8000 to 0xbfff.
    return fmt::format("{:04x}{:04x}-{:04x}-{:04x}-{:04x}-{:04x}{:04x}{:04x}", word(), word(), word(),
                       word() >> 4 | 0x4000, word() >> 2 | 0x8000, word(), word(), word());
}

std::optional<Instant> storedTime(std::string_view prefKey) {
    const auto bits = parseInt64(Preferences::getString(prefKey));
    if (!bits)
        return std::nullopt;
    const Instant instant{*bits & storedTicksMask};
    // Comparing the start of the day admits the whole of the last day; a later value counts as
    // unreadable.
    return instant.startOfDay() <= Instant::fromDate(9999, 12, 31) ? std::optional(instant) : std::nullopt;
}

} // namespace

bool RandomBool() {
    return Random::global().value() > 0.5f;
}

std::string GetUID() {
    if (!Preferences::has(uidKey)) {
        Preferences::setString(uidKey, newGuid());
        NextFrameCall::SavePrefs();
    }
    return Preferences::getString(uidKey);
}

std::string Md5Sum(std::string_view strToEncrypt) {
    char digest[MD5_DIGEST_STRING_LENGTH];
    // The result points into `digest`, and the returned string copies the text before that buffer
    // goes.
    return MD5Data(reinterpret_cast<const std::uint8_t*>(strToEncrypt.data()), strToEncrypt.size(), digest);
}

std::string UnencodeHtml(std::string_view str) {
    std::string text;
    while (true) {
        const std::size_t start = str.find("&#");
        // With no "&#" left, `start` is npos and this search fails too, so one test covers both
        // cases. "a&#39;b" becomes "ab".
        const std::size_t end = str.find(';', start);
        if (end == std::string_view::npos)
            return text.append(str);
        text.append(str.substr(0, start));
        str.remove_prefix(end + 1);
    }
}

void SetCurrentTimeToPref(std::string_view prefKey) {
    Preferences::setString(prefKey, std::to_string(WallClock::now().ticks | storedTimeMark));
    NextFrameCall::SavePrefs();
}

bool HasTimePassed(std::string_view prefKey, Duration delay, bool defVal) {
    const std::optional<Instant> stored = storedTime(prefKey);
    // Exactly `delay` is not yet enough.
    return stored ? WallClock::now() - *stored > delay : defVal;
}

bool HasTimePassed(std::string_view prefKey, int days, bool defVal) {
    constexpr double secondsPerDay = 24 * 60 * 60;
    return HasTimePassed(prefKey, fromSeconds(days * secondsPerDay), defVal);
}

float GetAspectDelta(float min_aspect, float max_aspect) {
    const Camera* camera = Camera::main();
    const auto [low, high] = std::minmax(min_aspect, max_aspect);
    return camera ? inverseLerp(low, high, camera->aspect()) : 0;
}

float GetClipLength(const Animator& animator, std::string_view clipName) {
    if (const AnimatorState* state = animator.findState(clipName))
        return state->length;
    Log::error("Animator [{}] have no clip with name: {}", animator.name(), clipName);
    return 0;
}

float CalcMultiplier(float current, float target, float duration) {
    return duration == 0 ? 0 : std::abs(target - current) / duration;
}

float CalcMultiplier(Vec3 current, Vec3 target, float duration) {
    return CalcMultiplier(0, distance(current, target), duration);
}

Routine FadeAction(Ref<CanvasGroup> group, float target, float duration, Delegate<> callback, bool toggle_object) {
    constexpr float opaque = 0.99f;
    constexpr float clear = 0.01f;

    target = clamp01(target);
    if (toggle_object && target > opaque)
        group->object().setActive(true);
    if (duration > 0) {
        // Going from 1 to 0 in 0.5 seconds gives a speed of 2, so a frame of 0.1 seconds takes off
        // 0.2. At the target already, the speed is 0 and the loop is skipped.
        const float speed = CalcMultiplier(group->alpha(), target, duration);
        co_await nextFrame();
        while (speed > 0 && group->alpha() != target) {
            group->setAlpha(moveTowards(group->alpha(), target, Time::unscaledDelta() * speed));
            co_await nextFrame();
        }
    }
    // This also serves a duration of 0 or less, which jumps straight to the target.
    group->setAlpha(target);
    if (toggle_object && target < clear)
        group->object().setActive(false);
    callback();
}

} // namespace qtx::Utils
