/*
 * Sends messages to standard error and to listeners, and turns a caught exception into such a
 * message. One shared state holds the listeners and the console level, and its lock is held while
 * listeners run.
 */
#include "engine/core/log.hpp"

#include <cxxabi.h>

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    // Recursive, because a listener may log or unsubscribe on the thread that holds the lock.
    std::recursive_mutex mutex;
    Event<LogLevel, std::string_view> written;
    LogLevel consoleLevel = LogLevel::Warning;
    bool notifying = false; ///< Keeps a listener that logs from calling itself for ever.
};

LogState& logState() {
    static LogState state;
    return state;
}

} // namespace

void Log::write(LogLevel level, std::string_view message) {
    constexpr std::string_view prefixes[] = {"", "warning: ", "error: "};
    LogState& log = logState();
    const std::lock_guard lock(log.mutex);
    // The level is also the index into `prefixes`, so both must keep the same order.
    if (level >= log.consoleLevel)
        std::fputs(fmt::format("{}{}\n", prefixes[static_cast<int>(level)], message).c_str(), stderr);
    // A message logged by a listener still reaches the console, but no listener.
    if (std::exchange(log.notifying, true))
        return;
    guarded("a log listener", [&] { log.written.raise(level, message); });
    log.notifying = false;
}

// Call it only while an exception is being handled: a bare `throw` without one terminates the
// program.
void Log::caughtException(std::string_view where) {
    try {
        throw;
    } catch (const std::exception& exception) {
        error("Exception in {}: {}", where, exception.what());
    } catch (...) {
        error("Exception in {}", where);
    }
}

void Log::setConsoleLevel(LogLevel level) {
    const std::lock_guard lock(logState().mutex);
    logState().consoleLevel = level;
}

void Log::addListener(Listener listener) {
    const std::lock_guard lock(logState().mutex);
    logState().written.add(std::move(listener));
}

void Log::removeListener(const Listener& listener) {
    const std::lock_guard lock(logState().mutex);
    logState().written.remove(listener);
}

std::string readableName(const std::type_info& type) {
    // The demangler allocates with `malloc`, hence `free`. It returns null on failure, and then
    // the raw name is used.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : type.name();
}

} // namespace engine
