#pragma once

#include "engine/core/runtime_scoped.hpp"

#include <stdexcept>
#include <typeinfo>

namespace qtx {

/// Lets the project settings veto the framework's entry points.
class AwakeStatic {
public:
    struct SkipAwakeStatic : std::runtime_error {
        SkipAwakeStatic() : runtime_error("by QTX Settings.") {}
    };

    static inline engine::PerRun<bool> enabled{true}; ///< Overwritten when the project settings load.

    /// The first line of an entry point, which it ends by throwing if static start-up is off. The engine logs that
    /// and goes on to the next entry point.
    static void Done(const std::type_info& /*target*/) {
        if (!enabled)
            throw SkipAwakeStatic();
    }
};

} // namespace qtx
