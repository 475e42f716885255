/*
 * Checks Instant's ticks, ISO text and parsing, then a WallClock that moves on as the world runs.
 */
#include "engine/platform/wall_clock.hpp"
#include "support/world.hpp"

namespace engine {
namespace {

TEST(Instants, CountFromYearOneAndRoundTripAsText) {
    // One day after the first instant: 86,400 s of 10,000,000 ticks, so a tick is 100 ns.
    EXPECT_EQ(Instant::fromDate(1, 1, 2).ticks, 864'000'000'000);
    EXPECT_EQ(Instant().toIso(), "0001-01-01T00:00:00.0000000Z");
    const Instant instant = Instant::fromDate(2024, 2, 29) + 23h + Duration(1);
    EXPECT_EQ(instant.toIso(), "2024-02-29T23:00:00.0000001Z");
    EXPECT_EQ(Instant::parse(instant.toIso()), instant);
    // 02:00 at +03:00 is 23:00 UTC on the day before, here a leap day.
    EXPECT_EQ(Instant::parse("2024-03-01T02:00:00.0000001+03:00"), instant);
    // The last is a damaged save's: a sign without an offset after it.
    for (const char* bad : {"", "soon", "2023-02-29", "2024-01-01T25:00:00Z", "2024-01-01T00:00:00Zx",
                            "2026-12-01T00:00:00-.0000000Z00TZ"})
        EXPECT_FALSE(Instant::parse(bad)) << bad;
}

TEST(Instants, ASetClockRunsWithTheFrames) {
    support::World world;
    WallClock::set(Instant::fromDate(2030, 1, 1) - 1s);
    // Starting 1 s before midnight, 1.5 s of frames carry the clock into the new year.
    world.run(1500ms);
    EXPECT_EQ(WallClock::now().format("%F %T"), "2030-01-01 00:00:00");
}

} // namespace
} // namespace engine
