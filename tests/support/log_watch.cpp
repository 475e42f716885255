/*
 * Collects the log during each test and fails the test on an error it did not announce, or on an
 * announced one that never came. The log's listener fills the shared lists, and the test listener
 * checks and clears them at the end of each test, so nothing carries over to the next.
 */
#include "support/log_watch.hpp"

#include "engine/core/log.hpp"
#include "engine/text/strings.hpp"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace support {
namespace {

// Guards both containers below; each function that touches them takes it.
std::mutex mutex;
std::vector<std::string> lines;
std::map<std::string, bool> expectedErrors; // Text, and whether it has been seen.

void onLine(engine::LogLevel level, std::string_view line) {
    const std::lock_guard lock(mutex);
    lines.emplace_back(line);
    if (level != engine::LogLevel::Error)
        return;
    bool expected = false;
    // Goes through all the entries without stopping, since one line may fulfil several
    // expectations.
    for (auto& [text, seen] : expectedErrors)
        if (engine::contains(line, text))
            expected = seen = true;
    EXPECT_TRUE(expected) << "Unexpected error in the log: " << line;
}

// An appended listener hears the end of a test before the default printer does, so a failure added
// here still counts in the printed result.
class LogWatch : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        const std::lock_guard lock(mutex);
        for (const auto& [text, seen] : expectedErrors)
            EXPECT_TRUE(seen) << "Expected an error containing: " << text;
        expectedErrors.clear();
        lines.clear();
    }
};

} // namespace

void expectError(std::string text) {
    const std::lock_guard lock(mutex);
    // Expecting the same text again sets it back to unseen, so it must be logged once more.
    expectedErrors[std::move(text)] = false;
}

bool wasLogged(std::string_view text) {
    const std::lock_guard lock(mutex);
    return std::ranges::any_of(lines, [text](const std::string& line) { return engine::contains(line, text); });
}

void installLogWatch() {
    engine::Log::addListener(&onLine);
    // The list of listeners takes ownership and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new LogWatch);
}

} // namespace support
