/*
 * Files reports as text along two routes. Exceptions, whether passed in or noticed as error lines
 * in the log, are written at once; a fatal signal is written by `FatalSignals` from a note handed
 * over beforehand. So whatever changes the user, keys, messages or collecting renews that note
 * through `prepareForCrash`, under `mutex_`. Signals and log lines are watched only after `start`,
 * but `reportException` writes without it.
 */
#include "engine/platform/services/crash_reporter.hpp"

#include "engine/core/system.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/services/fatal_signals.hpp"
#include "engine/platform/wall_clock.hpp"

#include <fmt/format.h>

namespace engine {
namespace {

struct InstalledCrashReporter : System {
    std::shared_ptr<CrashReporter> reporter = std::make_shared<LocalCrashReporter>(LocalCrashReporter::usualFile());
};

std::string shortened(std::string_view text) {
    return std::string(text.substr(0, LocalCrashReporter::lineLimit));
}

} // namespace

// The caller shares ownership, so a reporter that is replaced meanwhile lives until the caller
// lets go.
std::shared_ptr<CrashReporter> CrashReporter::current() {
    return engineSystem<InstalledCrashReporter>().reporter;
}

void CrashReporter::install(std::shared_ptr<CrashReporter> reporter) {
    engineSystem<InstalledCrashReporter>().reporter = std::move(reporter);
}

LocalCrashReporter::~LocalCrashReporter() {
    // The signal watch is process-wide, so a reporter that never started must not end it for one
    // that did.
    if (!started_)
        return;
    Log::removeListener({this, &LocalCrashReporter::onLogLine});
    FatalSignals::stopWatching();
}

std::filesystem::path LocalCrashReporter::usualFile() {
    return Files::dataFolder() / "crash_reports.txt";
}

std::string LocalCrashReporter::start() {
    // A crash cannot roll the file over, so one that crashes have filled is rolled now.
    if (!file_.append(""))
        return "Cannot write " + file_.path.string();
    // A repeated `start` adds no second listener, but does renew the note below.
    if (!std::exchange(started_, true))
        Log::addListener({this, &LocalCrashReporter::onLogLine});
    const std::lock_guard lock(mutex_);
    prepareForCrash();
    return std::string(available);
}

void LocalCrashReporter::addMessage(std::string_view message) {
    const std::lock_guard lock(mutex_);
    messages_.push_back(shortened(message));
    if (messages_.size() > messageLimit)
        messages_.pop_front();
    prepareForCrash();
}

void LocalCrashReporter::setUserId(std::string_view id) {
    const std::lock_guard lock(mutex_);
    userId_ = shortened(id);
    prepareForCrash();
}

void LocalCrashReporter::setKey(std::string_view key, const KeyValue& value) {
    const std::lock_guard lock(mutex_);
    // Keys are cut before the lookup, so two that agree in their first 200 bytes share one entry.
    keys_[shortened(key)] = shortened(std::visit([](const auto& held) { return fmt::format("{}", held); }, value));
    prepareForCrash();
}

void LocalCrashReporter::reportException(const std::exception& exception) {
    const std::lock_guard lock(mutex_);
    // `typeid` on the reference gives the type that was thrown, not `std::exception`.
    write("Non-fatal", fmt::format("{}: {}", readableName(typeid(exception)), exception.what()));
}

bool LocalCrashReporter::isCollecting() const {
    const std::lock_guard lock(mutex_);
    return collecting_;
}

void LocalCrashReporter::setCollecting(bool collecting) {
    const std::lock_guard lock(mutex_);
    collecting_ = collecting;
    prepareForCrash();
}

bool LocalCrashReporter::countsUncaughtAsFatal() const {
    const std::lock_guard lock(mutex_);
    return uncaughtIsFatal_;
}

void LocalCrashReporter::setCountsUncaughtAsFatal(bool fatal) {
    const std::lock_guard lock(mutex_);
    uncaughtIsFatal_ = fatal;
}

// Only an unbroken run of the same line is filed once: A, A, B, A gives three reports, A, B and A.
// The line is remembered even while collecting is off, so its next repeat is not filed either.
void LocalCrashReporter::onLogLine(LogLevel level, std::string_view line) {
    if (level != LogLevel::Error || !line.starts_with("Exception in "))
        return;
    const std::lock_guard lock(mutex_);
    // A hook that throws usually does so in every frame.
    if (std::exchange(lastUncaught_, line) != line)
        write(uncaughtIsFatal_ ? "Fatal" : "Non-fatal", line);
}

void LocalCrashReporter::write(std::string_view kind, std::string_view what) const {
    if (collecting_)
        file_.append(fmt::format("{} at {}: {}\n{}\n", kind, WallClock::now().toIso(), what, circumstances()));
}

// The order matters for the signal note, which is cut at 16384 bytes from the end. Messages take
// at most 32 * 208 = 6656 of them, but the number of keys has no limit, and they come first.
std::string LocalCrashReporter::circumstances() const {
    std::string text = userId_.empty() ? "" : fmt::format("  user: {}\n", userId_);
    for (const auto& [key, value] : keys_)
        text += fmt::format("  {} = {}\n", key, value);
    for (const std::string& message : messages_)
        text += fmt::format("  log: {}\n", message);
    return text;
}

// Before `start` this does nothing; what was gathered until then goes into the first note. The
// lock also keeps calls to `FatalSignals::watch` from overlapping.
void LocalCrashReporter::prepareForCrash() const {
    if (started_ && collecting_)
        FatalSignals::watch(file_.path, circumstances());
    else if (started_)
        FatalSignals::stopWatching();
}

} // namespace engine
