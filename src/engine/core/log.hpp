#pragma once

#include "engine/core/event.hpp"

#include <fmt/core.h>

#include <string_view>
#include <typeinfo>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The one log. Any thread may write to it.
class Log {
public:
    template <class... Args>
    static void info(fmt::format_string<Args...> format, Args&&... args) {
        write(LogLevel::Info, fmt::vformat(format, fmt::make_format_args(args...)));
    }
    template <class... Args>
    static void warning(fmt::format_string<Args...> format, Args&&... args) {
        write(LogLevel::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
    }
    template <class... Args>
    static void error(fmt::format_string<Args...> format, Args&&... args) {
        write(LogLevel::Error, fmt::vformat(format, fmt::make_format_args(args...)));
    }
    static void write(LogLevel level, std::string_view message);

    /// Inside a catch block: logs what was caught as an error.
    static void caughtException(std::string_view where);

    /// Lines of this level and above also go to standard error. Warnings, unless set.
    static void setConsoleLevel(LogLevel level);

    /// Listeners are called one at a time, on the thread that wrote the line.
    using Listener = Delegate<LogLevel, std::string_view>;
    static void addListener(Listener listener);
    static void removeListener(const Listener& listener);
};

/// The name of a class as written in the source.
std::string readableName(const std::type_info& type);

/// An exception boundary: what `action` throws is logged, and the game goes on.
template <class Action>
void guarded(std::string_view where, Action&& action) {
    try {
        action();
    } catch (...) {
        Log::caughtException(where);
    }
}

} // namespace engine
