#pragma once

#include "engine/text/enum_names.hpp"

namespace engine {
struct SoundEvent;
}

namespace content {

/// The engine sounds that a car can have, in the order of `CarData::engineN`.
enum class EngineSet { Four, FlatFour, Six, V8, V12, Diesel, Tank, Electric };

constexpr auto enumNames(EngineSet) {
    using enum EngineSet;
    return std::to_array<engine::EnumName<EngineSet>>({{Four, "four"},
                                                       {FlatFour, "flatFour"},
                                                       {Six, "six"},
                                                       {V8, "v8"},
                                                       {V12, "v12"},
                                                       {Diesel, "diesel"},
                                                       {Tank, "tank"},
                                                       {Electric, "electric"}});
}

/// Follows the revs and the throttle.
engine::SoundEvent runningSound(EngineSet set);
/// The stutter that is laid over it at the rev limiter.
engine::SoundEvent limiterSound(EngineSet set);

} // namespace content
