#include "engine/platform/services/fatal_signals.hpp"

#include <execinfo.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <csignal>
#include <ctime>

namespace engine {
namespace {

constexpr std::array fatalSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int frameLimit = 48;

// The handler may neither allocate nor lock, so all that it needs is laid out beforehand. The texts always end in a
// zero, even if the crash comes while they are being replaced.
std::array<char, PATH_MAX + 1> reportFile;
std::array<char, FatalSignals::noteLimit + 1> reportNote;
std::array<struct sigaction, fatalSignals.size()> previousActions;
std::array<char, 64 << 10> spareStack; ///< For when the crash is that the stack is full.
bool watching = false;

void store(auto& buffer, std::string_view text) {
    buffer[text.copy(buffer.data(), buffer.size() - 1)] = '\0';
}

void writeReport(int signal) {
    const int file = open(reportFile.data(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0)
        return;
    const auto put = [file](std::string_view text) { std::ignore = write(file, text.data(), text.size()); };
    put("Fatal at Unix time ");
    put(fmt::format_int(std::time(nullptr)).c_str());
    put(": signal ");
    put(fmt::format_int(signal).c_str());
    put("\n");
    put(reportNote.data());
    void* frames[frameLimit];
    backtrace_symbols_fd(frames, backtrace(frames, frameLimit), file);
    put("\n");
    close(file);
}

void onFatalSignal(int signal, siginfo_t* info, void*) {
    FatalSignals::stopWatching();
    writeReport(signal);
    // A fault comes again by itself when this returns; a signal that was sent does not.
    if (info->si_code <= 0)
        raise(signal);
}

void provideSpareStack() {
    stack_t stack{};
    if (sigaltstack(nullptr, &stack) == 0 && (stack.ss_flags & SS_DISABLE)) {
        stack = {};
        stack.ss_sp = spareStack.data();
        stack.ss_size = spareStack.size();
        sigaltstack(&stack, nullptr);
    }
}

void prepareProcess() {
    provideSpareStack();
    // Its first call loads a library, which is no work for a signal handler.
    void* frame = nullptr;
    backtrace(&frame, 1);
}

} // namespace

void FatalSignals::watch(const std::filesystem::path& file, std::string_view note) {
    store(reportFile, file.native());
    store(reportNote, note);
    if (std::exchange(watching, true))
        return;
    [[maybe_unused]] static const bool prepared = (prepareProcess(), true);

    struct sigaction action {};
    action.sa_sigaction = &onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (std::size_t i = 0; i < fatalSignals.size(); ++i)
        sigaction(fatalSignals[i], &action, &previousActions[i]);
}

void FatalSignals::stopWatching() {
    if (std::exchange(watching, false))
        for (std::size_t i = 0; i < fatalSignals.size(); ++i)
            sigaction(fatalSignals[i], &previousActions[i], nullptr);
}

} // namespace engine
