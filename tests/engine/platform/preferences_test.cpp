/*
 * Checks that preferences survive restarts, failed writes, corrupt files and a killed process.
 * `Preferences` is static, so the fixture plays a restart by ending one `World` and starting
 * another on the same folder; what is read afterwards has come from disk. The last test needs a
 * real process to kill, so a child flushes without pause while the parent checks what each kill
 * left behind.
 */
#include "engine/platform/preferences.hpp"

#include "engine/platform/files.hpp"
#include "support/child_process.hpp"
#include "support/file_size_limit.hpp"
#include "support/world.hpp"

#include <random>
#include <thread>

namespace engine {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

class SavedPreferences : public testing::Test {
protected:
    // The old world ends first, which also saves what is still unsaved, before the new one opens
    // the same file.
    void restart() {
        world.reset();
        world.emplace(folder.path());
    }

    // The order matters: `file` is built from `folder`, and `world` comes last so that it is
    // destroyed before the folder it writes to.
    support::TemporaryFolder folder;
    Files::Path file = folder.path() / Preferences::fileName;
    std::optional<support::World> world;
};

struct SavesOnQuit : Component {
    void onQuit() override { Preferences::setInt("at quit", 7); }
};

TEST_F(SavedPreferences, SurviveARestartWithTheirTypes) {
    const std::string awkwardKey = "'); DROP TABLE preferences; --";
    // The `s` suffix keeps the zero byte, at which a plain C string would end; 0xff is not valid
    // UTF-8, and 3 MiB of text follow.
    const std::string awkwardText = "Привет\0\xff"s + std::string(3 << 20, 'p');
    restart();
    Preferences::setInt("int", -5);
    Preferences::setFloat("float", 2);
    Preferences::setString("digits", "12");
    Preferences::setString("empty", "");
    Preferences::setString(awkwardKey, awkwardText);
    Preferences::setInt("removed", 1);
    ASSERT_TRUE(Preferences::flush());
    // The removal comes after the flush, so the key is already in the file and quitting has to
    // delete it there.
    Preferences::remove("removed");
    support::spawn<SavesOnQuit>();

    restart();
    EXPECT_EQ(Preferences::getInt("int"), -5);
    EXPECT_EQ(Preferences::getFloat("float"), 2);
    EXPECT_EQ(Preferences::getString("digits"), "12");
    // A value of another type counts as absent: "12" is text, so the fallback is returned and
    // nothing is parsed.
    EXPECT_EQ(Preferences::getInt("digits", 99), 99);
    EXPECT_EQ(Preferences::getString("empty", "fallback"), "");
    // Comparing inside `EXPECT_TRUE` keeps megabytes of text out of the message if this fails.
    EXPECT_TRUE(Preferences::getString(awkwardKey) == awkwardText);
    EXPECT_FALSE(Preferences::has("removed"));
    EXPECT_EQ(Preferences::getInt("at quit"), 7);

    Preferences::setInt("int", -5);
    // Setting a value to what it already is does not count as a change.
    EXPECT_FALSE(Preferences::hasUnsavedChanges());
    Preferences::removeAll();
    restart();
    EXPECT_THAT(Preferences::keys(), IsEmpty());
}

TEST_F(SavedPreferences, AFailedFlushIsReportedKeepsTheOldValuesAndIsTriedAgain) {
    restart();
    Preferences::setInt("coins", 1);
    ASSERT_TRUE(Preferences::flush());

    Preferences::setInt("coins", 2);
    Preferences::setString("paint", std::string(1 << 20, 'p'));
    support::expectError("Cannot save the preferences");
    {
        const support::FileSizeLimit fullDisk(200'000);
        EXPECT_FALSE(Preferences::flush());
    }
    // Copies the folder before the retry, to show later what the failed flush left on disk: one
    // coin and no paint.
    const support::TemporaryFolder snapshot;
    std::filesystem::copy(folder.path(), snapshot.path());
    EXPECT_TRUE(Preferences::flush());

    restart();
    EXPECT_EQ(Preferences::getInt("coins"), 2);
    world.emplace(snapshot.path());
    EXPECT_EQ(Preferences::getInt("coins"), 1);
    EXPECT_FALSE(Preferences::has("paint"));
}

TEST_F(SavedPreferences, EachCorruptFileIsSetAsideUntouched) {
    restart();
    Preferences::setString("paint", std::string(100'000, 'p'));
    world.reset();
    const std::string sound = *Files::read(file);

    // Garbage, a file cut in half, and one of the right length with 8,192 bytes overwritten. The
    // cases depend on their order, because files set aside earlier stay and push the number in the
    // ending up.
    const std::pair<std::string, std::string> cases[] = {
        {std::string(5000, 'x'), ".corrupt"},
        {sound.substr(0, sound.size() / 2), ".corrupt-2"},
        {std::string(sound).replace(4096, 8192, 8192, '\xff'), ".corrupt-3"},
    };
    for (const auto& [corrupt, ending] : cases) {
        world.reset();
        ASSERT_TRUE(Files::write(file, corrupt));
        restart();
        EXPECT_TRUE(*Files::read(file.string() + ending) == corrupt) << ending;
        EXPECT_THAT(Preferences::keys(), IsEmpty());
        // A new file must work after the corrupt one is set aside, so a key is saved and read
        // back.
        Preferences::setInt("fresh", 1);
        restart();
        EXPECT_THAT(Preferences::keys(), ElementsAre("fresh"));
    }
    EXPECT_TRUE(support::wasLogged("set aside"));
}

// Size and letter both follow from the generation, so paint from another flush is noticed:
// generation 8 gives 305,000 times 'i', generation 9 gives 310,000 times 'j'.
std::string paintOf(int generation) {
    return std::string(300'000 + generation % 7 * 5000, static_cast<char>('a' + generation % 26));
}

/// Prints a dot for each flush that has succeeded.
[[noreturn]] void flushForEver(const Files::Path& file) {
    const Runtime runtime;
    Preferences::open(file).orThrow();
    // Goes on from the saved generation, so the count keeps rising from one child to the next.
    for (int generation = Preferences::getInt("generation") + 1;; ++generation) {
        Preferences::setInt("generation", generation);
        Preferences::setString("paint", paintOf(generation));
        // The dot comes after the flush and `stderr` is unbuffered, so a dot seen by the parent
        // stands for a flush that had finished.
        if (Preferences::flush())
            std::fputc('.', stderr);
    }
}

TEST_F(SavedPreferences, AKillDuringFlushesLeavesOneWholeGeneration) {
    std::mt19937 random(1);
    int confirmed = 0;
    for (int round = 0; round < 20; ++round) {
        support::ChildProcess writer([this] { flushForEver(file); });
        // Waits for the first dot, so that the kill falls among the flushes and not into the
        // start-up.
        ASSERT_TRUE(support::eventually([&] { return !writer.output().empty(); }));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 8000));
        writer.signal(SIGKILL);
        ASSERT_EQ(writer.wait(), -SIGKILL) << writer.output();
        confirmed += static_cast<int>(writer.output().size());

        const support::World next(folder.path());
        const int generation = Preferences::getInt("generation");
        // The kill may land between a flush and its dot, so one generation more than was confirmed
        // is possible: from 5 with 3 dots, the file holds 8 or 9.
        ASSERT_THAT(generation, support::IsBetween(confirmed, confirmed + 1));
        // Number and paint were set before the same flush, so they must match; a mixture would
        // mean that half a flush was kept.
        ASSERT_TRUE(Preferences::getString("paint") == paintOf(generation));
        // The next child counts on from what the file holds, including a flush whose dot was lost.
        confirmed = generation;
    }
}

} // namespace
} // namespace engine
