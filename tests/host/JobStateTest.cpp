/*
 * Checks that SerializeJobState and ParseJobState round-trip a job state, including a non-ASCII
 * input name with '=' and a message holding newlines and a literal backslash-n. Older text without
 * the note fields still parses, with both notes false. Truncated text, an unknown stage, an empty
 * input or non-job text parses to an empty result.
 */
#include <gtest/gtest.h>

#include "host/watch/JobState.h"

namespace {

TEST(JobState, SurvivesTheRoundTripWithAwkwardTexts)
{
    JobState s;
    s.stage = JobStage::Moving;
    s.input = "Scan é = 1.tif";
    s.attempts = 2;
    s.succeeded = false;
    s.message = "rejected a.txt: not a .tif or .tiff file\nfailed b.tif: Filter conversion failed\n\\n";
    s.skippedNoted = true;
    s.destination = "/bin/Fail/Scan é = 1 (2).tif";
    const auto back = ParseJobState(SerializeJobState(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
    // A state written before the notes were marked lists nothing.
    const auto older = ParseJobState("fetchbin-job 1\nstage=converted\ninput=a.tif\nsucceeded=1\nmessage=x\nend\n");
    ASSERT_TRUE(older);
    EXPECT_FALSE(older->skippedNoted || older->reducedNoted);
}

TEST(JobState, RefusesTornOrForeignText)
{
    JobState s;
    s.input = "a.tif";
    const std::string whole = SerializeJobState(s);
    EXPECT_TRUE(ParseJobState(whole));
    // The cuts are at 0, 5, half the text and four bytes short of the end. Every one must fail, so
    // losing even the tail of the text is detected.
    for (size_t cut : {size_t(0), size_t(5), whole.size() / 2, whole.size() - 4})
        EXPECT_FALSE(ParseJobState(whole.substr(0, cut))) << cut;
    EXPECT_FALSE(ParseJobState("fetchbin-job 1\nstage=cooking\ninput=a\nend\n"));
    EXPECT_FALSE(ParseJobState("fetchbin-job 1\nstage=claimed\ninput=\nend\n"));
    EXPECT_FALSE(ParseJobState("<xml/>"));
}

}  // namespace
