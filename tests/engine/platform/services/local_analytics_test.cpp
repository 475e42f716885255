/*
 * Logs events through LocalAnalytics into the world's data folder and reads the files back, to pin
 * the line format, the size limit and the warning when writing fails.
 */
#include "engine/platform/files.hpp"
#include "engine/platform/services/analytics_service.hpp"
#include "support/world.hpp"

namespace engine {
namespace {

TEST(LocalAnalyticsFile, HoldsOneLinePerEventWhateverItsText) {
    const support::World world;
    const auto file = world.dataFolder() / "events";
    LocalAnalytics(file).logEvent("Paint", {{"plate", "\"A\nB\xff"}});
    // The quote and the newline come back as two-character escapes, which keeps the event on one
    // line, while the invalid byte 0xff becomes U+FFFD itself.
    EXPECT_EQ(*Files::read(file),
              R"({"time":"2026-06-01T12:00:00.0000000Z","event":"Paint","parameters":{"plate":"\"A\nB)"
              "\uFFFD\"}}\n");
}

TEST(LocalAnalyticsFile, KeepsTheNewestEventsWithinItsLimit) {
    const support::World world;
    LocalAnalytics analytics(world.dataFolder() / "log/events", 500);
    for (std::int64_t i = 0; i < 100; ++i)
        analytics.logEvent("Lap", {{"number", i}});
    const auto files = Files::list(world.dataFolder() / "log");
    ASSERT_EQ(files.size(), 2);
    // The limit holds for each file, not for their sum.
    for (const auto& file : files)
        EXPECT_LE(Files::read(file)->size(), 500);
    EXPECT_THAT(*Files::read(files[0]), testing::EndsWith(":99}}\n"));
}

TEST(LocalAnalyticsFile, WarnsIfItCannotWrite) {
    const support::World world;
    // A plain file stands where the log folder is needed, so log/events cannot be made.
    Files::write(world.dataFolder() / "log", "in the way").orThrow();
    LocalAnalytics(world.dataFolder() / "log/events").logEvent("Lap", {});
    EXPECT_TRUE(support::wasLogged("Analytics events are being lost"));
}

} // namespace
} // namespace engine
