#pragma once

#include "engine/core/event.hpp"

#include <stdexcept>
#include <string_view>

namespace qtx {

/// A failure that the framework caught and went on from. Its message reads "<prefix> <type> - <message>", where the
/// prefix names the place that caught it.
class CatchedException : public std::runtime_error {
public:
    CatchedException(std::string_view prefix, const std::exception& e);

    static void Log(std::string_view prefix, const std::exception& e);
    /// The same from inside a catch block, for whatever was caught.
    static void LogCurrent(std::string_view prefix);
};

namespace Utils {
inline void LogException(const std::exception& e, std::string_view prefix) {
    CatchedException::Log(prefix, e);
}
} // namespace Utils

/// A class's name without its namespaces.
std::string shortTypeName(const std::type_info& type);

/// Runs `action` and logs what it throws under `prefix`. False if it threw.
bool tryLogged(std::string_view prefix, auto&& action) {
    try {
        action();
        return true;
    } catch (...) {
        CatchedException::LogCurrent(prefix);
        return false;
    }
}

/// The same for a stored call, where a target that has been destroyed meanwhile is a failure too.
template <class... Args>
bool callLogged(std::string_view prefix, const engine::Delegate<Args...>& call, std::type_identity_t<Args>... args) {
    return tryLogged(prefix, [&] {
        if (call.isTargetDead())
            engine::throwDeadRef();
        call(args...);
    });
}

} // namespace qtx
