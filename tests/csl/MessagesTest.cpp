/*
 * Checks the message helpers. ImageList folds image numbers into runs, and RecordNote gathers
 * notes by file and cause into lines that Notes returns. Failures are kept per thread, and
 * ClearMessages empties both notes and failures, so each test starts by calling it.
 */
#include "platform/csl/Messages.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(Messages, ImageListsRunTogether)
{
    const struct {
        std::vector<int> numbers;
        const char* text;
    } cases[] = {
        {{3}, "image 3"},
        {{1, 2}, "images 1-2"},
        {{1, 2, 3, 7}, "images 1-3, 7"},
        {{2, 4, 6}, "images 2, 4, 6"},
        {{1, 2, 3, 5, 6, 9}, "images 1-3, 5-6, 9"},
    };
    // Two or more consecutive numbers become "a-b", lone numbers stand alone, and "image" turns
    // plural once there is more than one number.
    for (const auto& c : cases) EXPECT_EQ(csl::ImageList(c.numbers), c.text);
}

TEST(Messages, NotesOfOneFileAndCauseShareALine)
{
    // Notes left by an earlier test on this thread would otherwise appear.
    csl::ClearMessages();
    csl::RecordNote("plot.tif", 2, "32-bit floating-point samples reduced to 16 bits");
    csl::RecordNote("plot.tif", 1, "32-bit floating-point samples reduced to 16 bits");
    csl::RecordNote("plot.tif", 3, "signed 16-bit samples shifted to unsigned");
    csl::RecordNote("scan.tif", 3, "32-bit floating-point samples reduced to 16 bits");
    csl::RecordNote("plot.tif", 5, "32-bit floating-point samples reduced to 16 bits");
    csl::RecordNote("plot.tif", 5, "32-bit floating-point samples reduced to 16 bits");  // converted twice
    // Number 2 was recorded before 1 and 5 twice, yet the line reads "1-2, 5": numbers are sorted
    // and duplicates dropped, and the same cause in another file gets its own line.
    EXPECT_EQ(csl::Notes(), "plot.tif, images 1-2, 5: 32-bit floating-point samples reduced to 16 bits\n"
                            "plot.tif, image 3: signed 16-bit samples shifted to unsigned\n"
                            "scan.tif, image 3: 32-bit floating-point samples reduced to 16 bits\n");
    csl::ClearMessages();
    EXPECT_EQ(csl::Notes(), "");
}

TEST(Messages, EachThreadKeepsItsOwn)
{
    csl::ClearMessages();
    // The newline is expected back as a space from LastFailure, keeping the failure on one line.
    csl::RecordFailure("a.tif, image 1: strip 2 is damaged (out of\ntable)");
    std::string seenThere = "unset";
    std::thread([&] {
        seenThere = csl::LastFailure();
        csl::RecordFailure("b.tif: not a TIFF");
    }).join();
    // A fresh thread sees no failure, and its own RecordFailure leaves the main thread's message
    // unchanged.
    EXPECT_EQ(seenThere, "");
    EXPECT_EQ(csl::LastFailure(), "a.tif, image 1: strip 2 is damaged (out of table)");
    csl::ClearMessages();
    EXPECT_EQ(csl::LastFailure(), "");
}

}  // namespace
