#pragma once

#include "engine/core/routine.hpp"
#include "engine/platform/wall_clock.hpp"
#include "framework/services/catched_exception.hpp"
#include "framework/services/editor_bridge.hpp"
#include "framework/utils/collections.hpp"
#include "framework/utils/enum_utils.hpp"

namespace engine {
class Animator;
class CanvasGroup;
} // namespace engine

namespace qtx::Utils {

using EditorBridge::GetApplicationBundle;
using EditorBridge::GetTargetPlatform;
using EditorBridge::isEditor;

bool RandomBool();

/// A random identifier for this installation, made at the first call.
std::string GetUID();
/// In lower-case hexadecimal.
std::string Md5Sum(std::string_view strToEncrypt);
/// Removes each "&#...;" without decoding it. One that never ends is kept.
std::string UnencodeHtml(std::string_view str);

void SetCurrentTimeToPref(std::string_view prefKey);
/// Whether more than `delay` has passed since the time stored there; `defVal` if none is, or it cannot be read.
bool HasTimePassed(std::string_view prefKey, engine::Duration delay, bool defVal);
bool HasTimePassed(std::string_view prefKey, int days, bool defVal);

/// Where the main camera's aspect lies between the two, 0..1; 0 without a main camera.
float GetAspectDelta(float min_aspect, float max_aspect);
/// In seconds. An unknown name is an error and gives 0.
float GetClipLength(const engine::Animator& animator, std::string_view clipName);

/// The speed that covers the distance in `duration`; 0 if that is 0.
float CalcMultiplier(float current, float target, float duration);
float CalcMultiplier(engine::Vec3 current, engine::Vec3 target, float duration);

/// Fades to `target` in `duration` unscaled seconds. With `toggle_object`, the group's object is activated before a
/// fade to opaque and deactivated after one to clear.
engine::Routine FadeAction(engine::Ref<engine::CanvasGroup> group, float target, float duration,
                           engine::Delegate<> callback = {}, bool toggle_object = false);

} // namespace qtx::Utils
