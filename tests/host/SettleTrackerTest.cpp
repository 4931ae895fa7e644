/*
 * Tests SettleTracker with the time passed into every call, so deadlines can be checked to the
 * millisecond. Touch starts a quiet period, and Due lists the names whose period has run out.
 * Check then compares EntrySignature values from one look to the next. Only a repeated, unchanged
 * signature settles a name and removes it.
 */
#include <gtest/gtest.h>

#include "host/watch/SettleTracker.h"
#include "TempFolder.h"

using namespace std::chrono_literals;

namespace {

using Clock = SettleTracker::Clock;

TEST(SettleTracker, SettlesOnlyAfterTwoQuietChecksWithTheSameSignature)
{
    SettleTracker tracker(1000ms);
    const Clock::time_point t0{};
    tracker.Touch("scan.tif", t0);
    EXPECT_TRUE(tracker.Due(t0 + 999ms).empty());
    EXPECT_EQ(tracker.NextDeadline(), t0 + 1000ms);
    // The name falls due exactly at the deadline, not a millisecond before.
    ASSERT_EQ(tracker.Due(t0 + 1000ms), std::vector<std::string>{"scan.tif"});

    EntrySignature s{1, 100, 5};
    EXPECT_FALSE(tracker.Check("scan.tif", s, t0 + 1000ms));  // first look only records
    s.bytes = 200;                                             // still being written
    EXPECT_FALSE(tracker.Check("scan.tif", s, t0 + 2000ms));
    // A changed signature pushes the deadline one period past that check, here 2000 + 1000 ms.
    EXPECT_EQ(tracker.NextDeadline(), t0 + 3000ms);
    EXPECT_TRUE(tracker.Check("scan.tif", s, t0 + 3000ms));
    EXPECT_TRUE(tracker.Empty());
    EXPECT_FALSE(tracker.NextDeadline().has_value());
}

TEST(SettleTracker, AChangePostponesAndForgetDrops)
{
    SettleTracker tracker(500ms);
    const Clock::time_point t0{};
    tracker.Touch("a", t0);
    tracker.Touch("b", t0 + 100ms);
    tracker.Touch("a", t0 + 400ms);
    // Touching a again at 400 ms moves its deadline to 900 ms, while b fell due at 600 ms.
    EXPECT_EQ(tracker.Due(t0 + 700ms), std::vector<std::string>{"b"});
    // Due leaves b in place, so it is listed again, after a.
    EXPECT_EQ(tracker.Due(t0 + 900ms), (std::vector<std::string>{"a", "b"}));
    tracker.Forget("a");
    EXPECT_EQ(tracker.Due(t0 + 900ms), std::vector<std::string>{"b"});
    EXPECT_FALSE(tracker.Check("a", {}, t0 + 900ms));
}

TEST(SignatureOf, SeesWritesDeepInsideAFolder)
{
    TempFolder t;
    WriteText(t / "Scans/sub/a.tif", "12");
    const auto before = SignatureOf(t / "Scans");
    ASSERT_TRUE(before);
    // The count covers the subfolder and the file inside it.
    EXPECT_EQ(before->entries, 3u);
    WriteText(t / "Scans/sub/a.tif", "1234");
    EXPECT_NE(SignatureOf(t / "Scans"), before);
    EXPECT_FALSE(SignatureOf(t / "gone").has_value());
}

}  // namespace
