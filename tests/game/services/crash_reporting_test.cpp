/*
 * Checks crash reporting from a failed start to a real crash, by reading the text file that the
 * local reporter writes. Nothing is recorded until InitializeAsync or Initialize has succeeded;
 * from then on the user, keys and log lines set earlier are added to each report that follows. The
 * last test needs a process of its own, since the crash ends it.
 */
#include "framework/online/crash_reporting.hpp"

#include "engine/core/scene.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/services/crash_reporter.hpp"
#include "game/services/crash_test_panel.hpp"
#include "support/child_process.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"

#include <sys/resource.h>

#include <csignal>

namespace game {
namespace {

using namespace engine;
using qtx::QTXCrashlytics;
using testing::HasSubstr;

// Reads the whole file and dereferences the result without a check, so it is called only after a
// start has succeeded.
std::string reports() {
    return *Files::read(LocalCrashReporter::usualFile());
}

TEST(CrashReporting, DoesNothingUntilAStartSucceedsAndAFailedOneIsTriedAgain) {
    support::World world;
    // An ordinary file stands where a folder would be needed, so no report file can be created
    // beneath it and the start fails.
    Files::write(world.dataFolder() / "not a folder", "").orThrow();
    const auto blocked = std::make_shared<LocalCrashReporter>(world.dataFolder() / "not a folder" / "reports");
    // Tries having no reporter first and the blocked one next. Calls made after a failed start are
    // ignored, even the one that turns collection on.
    for (const std::shared_ptr<CrashReporter>& reporter : {std::shared_ptr<LocalCrashReporter>(), blocked}) {
        CrashReporter::install(reporter);
        EXPECT_FALSE(QTXCrashlytics::InitializeAsync().get());
        QTXCrashlytics::Log("too early");
        QTXCrashlytics::setCrashlyticsCollectionEnabled(true);
        EXPECT_FALSE(QTXCrashlytics::IsCrashlyticsCollectionEnabled());
    }

    CrashReporter::install(std::make_shared<LocalCrashReporter>(LocalCrashReporter::usualFile()));
    // The first start is requested from another thread and the second from this one while the
    // first is pending. Both are completed by the next frame, so the futures are read only after
    // runFrames.
    const std::shared_future<bool> first = std::async(std::launch::async, &QTXCrashlytics::InitializeAsync).get();
    const std::shared_future<bool> second = QTXCrashlytics::InitializeAsync();
    EXPECT_FALSE(QTXCrashlytics::IsInitialized());
    world.runFrames();
    EXPECT_TRUE(first.get() && second.get() && QTXCrashlytics::IsInitialized());

    // The pattern has to match the whole text, so the empty message, the empty key and the
    // exception logged with collection off must leave no trace.
    QTXCrashlytics::Log("");
    QTXCrashlytics::SetCustomKey("", 1);
    QTXCrashlytics::SetCustomKey("laps", 3);
    QTXCrashlytics::LogException(std::logic_error("kept"));
    QTXCrashlytics::setCrashlyticsCollectionEnabled(false);
    QTXCrashlytics::LogException(std::logic_error("dropped"));
    EXPECT_THAT(reports(),
                testing::MatchesRegex("Non-fatal at 2026-06-01T[^ ]*: std::logic_error: kept\n  laps = 3\n\n"));
}

TEST(CrashReporting, ThePanelIsOffUntilADeveloperEnablesIt) {
    support::World world;
    QTXCrashlytics::Initialize();
    QTXCrashlytics::setReportUncaughtExceptionsAsFatal(true);
    auto& panel = support::spawn<CrashlyticsTest>();
    panel._gui.emplace(CrashlyticsTestGui::Actions{std::make_shared<CrashlyticsSetUserIdAction>(),
                                                   std::make_shared<CrashlyticsSetCustomKeyAction>(),
                                                   std::make_shared<CrashlyticsLogMessageAction>(),
                                                   std::make_shared<CrashlyticsLogExceptionAction>(),
                                                   std::make_shared<CrashlyticsThrowExceptionAction>()},
                       Rect::fromSize({0, 0}, {300, 600}));
    // Clicks the five buttons from the top down, at heights 570, 470, 370, 270 and 170. The frames
    // beforehand give a newly enabled panel time to appear.
    const auto pressAll = [&] {
        world.runFrames(3);
        for (const float row : {1, 2, 3, 4, 5})
            support::clickAt({150, 670 - 100 * row});
    };
    pressAll();
    EXPECT_EQ(reports(), "");

    // The last button throws, so the error has to be announced before the clicks.
    support::expectError("test exception please ignore");
    panel.setEnabled(true);
    pressAll();
    // The first three buttons set the user, the key and the log line, which turn up in the report
    // of the fourth. The fifth adds a fatal report, because uncaught exceptions were set to count
    // as fatal.
    EXPECT_THAT(reports(),
                HasSubstr("test non-fatal exception please ignore\n  user: test_user_id\n"
                          "  test_key = test_value\n  log: test crashlytics log please ignore\n\nFatal at "));
    EXPECT_THAT(reports(), HasSubstr("test exception please ignore"));
}

TEST(CrashReporting, ACrashAfterTheBootLeavesAReportAndStillEndsTheProcess) {
    const support::TemporaryFolder folder;
    support::ChildProcess child([&] {
        // Zeroed limits keep the deliberate crash from writing a core file.
        const rlimit noCoreFile{};
        setrlimit(RLIMIT_CORE, &noCoreFile);
        support::Game game({.scene = "InitScene",
                            .beforeStart = [] { Scene::define("MainMenu", [] {}); },
                            .dataFolder = folder.path()});
        if (game.reachScene("MainMenu"))
            CrashlyticsForceCrashAction().Execute();
    });
    // A negative result names the signal that ended the child. If the scene is not reached, the
    // child does not crash and this check fails.
    EXPECT_EQ(child.wait(), -SIGABRT);
    EXPECT_THAT(*Files::read(folder.path() / "crash_reports.txt"),
                testing::AllOf(HasSubstr(": signal 6\n  build_version = 1.0.0\n"), HasSubstr("dentworks-tests(")));
}

} // namespace
} // namespace game
