/*
 * Checks the rotation of timed events against a record whose rotation starts at a fixed instant,
 * and the text form of the durations it stores. The fixture starts the rotation, then the tests
 * ask for the current event or for one event's timing at an offset from that start. Three events
 * of 48 hours take turns, so a full cycle lasts 144 hours. The last test needs no record, as it
 * converts durations to text and back.
 */
#include "game/state/save/duration_text.hpp"
#include "game/state/save/player_progress.hpp"

#include <gmock/gmock.h>

namespace game {
namespace {

using namespace engine;
using namespace std::chrono_literals;

class EventRotation : public testing::Test {
protected:
    // The members below are initialised before this body runs, so start, record and events can be
    // used here.
    EventRotation() { events.EnsureRotationStarted(start, true, record); }

    std::string currentAt(Duration elapsed) {
        const auto* event = events.GetCurrentEvent(start + elapsed, true, record);
        return event ? event->EventName : "none";
    }
    TimeLimitedEventsData::EventTimingInfo timingAt(Duration elapsed, int event) {
        return events.GetEventTimingInfo(&events.Events[event], start + elapsed, true, record);
    }

    const Instant start = Instant::fromDate(2026, 3, 1) + 5h;
    PlayerProgress record;
    // This refers into record, so record has to be declared first.
    TimeLimitedEventsData& events = record.TimeLimitedEventsData;
};

TEST_F(EventRotation, EventsTakeTurnsOfTwoDays) {
    // Event 2 begins 96 h into a cycle, so at 1 h it is 95 h away and ends in 143 h. Event 3 takes
    // no turn and reports zeros. At 312 h, two cycles (288 h) are over and event 0 is 24 h into
    // its turn. Before the start, event 0 is already current but not yet active.
    const struct {
        std::chrono::hours elapsed;
        const char* current;
        int event;
        bool active;
        std::chrono::hours toStart;
        std::chrono::hours toEnd;
        int cycles;
    } cases[] = {
        {0h, "SURVIVAL RUN", 0, true, 0h, 48h, 0},     {1h, "SURVIVAL RUN", 2, false, 95h, 143h, 0},
        {1h, "SURVIVAL RUN", 3, false, 0h, 0h, 0},     {48h, "OFF-ROAD", 0, false, 96h, 144h, 0},
        {72h, "OFF-ROAD", 1, true, 0h, 24h, 0},        {143h, "CRAZY DRIVER", 2, true, 0h, 1h, 0},
        {144h, "SURVIVAL RUN", 0, true, 0h, 48h, 1},   {312h, "SURVIVAL RUN", 0, true, 0h, 24h, 2},
        {-10h, "SURVIVAL RUN", 0, false, 10h, 58h, 0}, {-200h, "SURVIVAL RUN", 1, false, 248h, 296h, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.elapsed.count() << " h, event " << row.event);
        const auto timing = timingAt(row.elapsed, row.event);
        EXPECT_EQ(currentAt(row.elapsed), row.current);
        EXPECT_EQ(timing.IsActive, row.active);
        EXPECT_EQ(timing.IsClosed, !row.active);
        EXPECT_EQ(timing.TimeToStart, row.toStart);
        EXPECT_EQ(timing.TimeToEnd, row.toEnd);
        EXPECT_EQ(timing.completedCycles, row.cycles);
    }
}

TEST_F(EventRotation, SkippingEndsTheTurnAtOnce) {
    EXPECT_FALSE(events.DebugSkipCurrentEvent(start - 1h, true, record));
    EXPECT_FALSE(events.DebugSkipCurrentEvent(start + 86h, false, record));
    // At 86 h the second event has 10 h left of its turn, which ends at 96 h. The skip moves the
    // rotation start back by those 10 h, so the same instant now falls at 96 h, where the third
    // event begins.
    EXPECT_TRUE(events.DebugSkipCurrentEvent(start + 86h, true, record));
    EXPECT_EQ(TimeLimitedEventsData::GetRotationStartUtc(record), start - 10h);
    EXPECT_EQ(currentAt(86h), "CRAZY DRIVER");
}

TEST_F(EventRotation, BadStoredTextsAreSteppedOver) {
    record.RotationStartUtcString = "yesterday";
    EXPECT_FALSE(events.EnsureRotationStarted(start, false, record));
    events.Events[0].DurationString = "99999999999999999999.00:00:00";
    // The unreadable start makes this query begin a new rotation at 1 h, and the event with the
    // unreadable duration is passed over.
    EXPECT_EQ(currentAt(1h), "OFF-ROAD");
    EXPECT_EQ(TimeLimitedEventsData::GetRotationStartUtc(record), start + 1h);

    events.Events[1].SetDuration(-1h);
    events.Events[2].SetDuration(0h);
    // No event has a usable duration now: the first is unreadable, the second negative and the
    // third zero.
    EXPECT_EQ(currentAt(2h), "none");
    EXPECT_FALSE(timingAt(2h, 1).IsActive);
}

TEST(DurationText, ReadsWhatItWritesAndRefusesTheRest) {
    const std::pair<const char*, Duration> both[] = {
        {"2.00:00:00", 48h}, {"00:00:00", 0h}, {"-1.02:03:04.0500000", -(26h + 3min + 4s + 50ms)}};
    for (const auto& [text, duration] : both) {
        EXPECT_EQ(formatDuration(duration), text);
        EXPECT_EQ(parseDuration(text), duration) << text;
    }
    // A lone number counts days, two parts are hours and minutes, and seconds may carry a
    // fraction.
    EXPECT_EQ(parseDuration("3"), 72h);
    EXPECT_EQ(parseDuration("1:30"), 90min);
    EXPECT_EQ(parseDuration("0:0:1.5"), 1500ms);
    // Hours stop at 23 and minutes at 59, and a fraction of eight digits is one too many.
    for (const char* text : {"", "-", "soon", "24:00:00", "1:60", "1::", "9999999", "0:0:0.12345678", "--1"})
        EXPECT_FALSE(parseDuration(text)) << text;
}

} // namespace
} // namespace game
