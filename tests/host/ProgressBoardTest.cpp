/*
 * Checks the progress text for conversion jobs. FormatProgressLine and JobPercent are tested on a
 * JobProgress value. A ProgressBoard is then tested in Plain, Quiet and Terminal modes, writing to
 * a temporary file. It is fed directly through Update, or through a JobProgressSink that turns a
 * filter's per-file percentages into job progress. Finish ends a job as succeeded or failed.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "host/jobs/ProgressBoard.h"

namespace {

TEST(ProgressLine, CountsFinishedFilesAndTheCurrentOne)
{
    JobProgress p{2, 5, "Scans(Merged)", 1, 4, 0};
    EXPECT_EQ(FormatProgressLine(p), "[2/5] Scans(Merged): file 1 of 4, 0%");
    p.file = 3;
    p.percent = 50;
    // Two finished files plus half of the third, over four files: 2.5 / 4 = 62.5, shown as 62.
    EXPECT_EQ(JobPercent(p), 62);
    p.file = 4;
    p.percent = 100;
    // The filter reports a file done whether it converted or not: only the outcome says 100%.
    EXPECT_EQ(FormatProgressLine(p), "[2/5] Scans(Merged): file 4 of 4, 99%");
    p.outcome = JobOutcome::Succeeded;
    EXPECT_EQ(FormatProgressLine(p), "[2/5] Scans(Merged): file 4 of 4, 100%");
    p.outcome = JobOutcome::Failed;
    EXPECT_EQ(FormatProgressLine(p), "[2/5] Scans(Merged): file 4 of 4, failed");
    // A file number past the count and a percent over 100 still give 100; with no file count, the
    // filter's own percent, 40, is used as it is.
    EXPECT_EQ(JobPercent(JobProgress{1, 1, "x", 9, 2, 300}), 100);
    EXPECT_EQ(JobPercent(JobProgress{1, 1, "x", 0, 0, 40}), 40);
}

std::string Captured(std::FILE* f)
{
    // Flushes pending writes and rewinds, so the whole file is read from its start.
    std::fflush(f);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;)
        text += char(c);
    return text;
}

TEST(ProgressBoard, PlainLinesWhenAJobStartsAndAFileIsDone)
{
    std::FILE* f = std::tmpfile();
    {
        ProgressBoard board(ProgressBoard::Mode::Plain, f);
        wxArrayString files;
        files.Add("/in/a.tif");
        files.Add("/in/b.tif");
        JobProgressSink sink(board, 1, 1, "In(Merged)", files);
        for (int percent : {10, 50, 95, 100})
            sink.ReportProgress("/in/a.tif", percent);
        for (int percent : {10, 100})
            sink.ReportProgress("/in/b.tif", percent);
        board.Finish(1, true);
    }
    // Only three lines appear: a.tif's 100 gives the 50% line for one of two files, the other
    // percentages add none, and the 100% line comes with Finish.
    EXPECT_EQ(Captured(f), "[1/1] In(Merged): file 1 of 2, 0%\n"
                           "[1/1] In(Merged): file 1 of 2, 50%\n"
                           "[1/1] In(Merged): file 2 of 2, 100%\n");
    std::fclose(f);
}

TEST(ProgressBoard, AFailedJobEndsWithFailedNever100)
{
    std::FILE* f = std::tmpfile();
    {
        ProgressBoard board(ProgressBoard::Mode::Plain, f);
        wxArrayString files;
        files.Add("/in/damaged.tif");
        JobProgressSink sink(board, 1, 2, "damaged.tif", files);
        for (int percent : {10, 50, 100})
            sink.ReportProgress("/in/damaged.tif", percent);
        board.Finish(1, false);
    }
    // The single file's 100 adds no line; Finish with false ends the job with "failed".
    EXPECT_EQ(Captured(f), "[1/2] damaged.tif: file 1 of 1, 0%\n"
                           "[1/2] damaged.tif: file 1 of 1, failed\n");
    std::fclose(f);
}

TEST(ProgressBoard, QuietPrintsNothingAndTerminalClearsItsLines)
{
    std::FILE* quiet = std::tmpfile();
    {
        ProgressBoard board(ProgressBoard::Mode::Quiet, quiet);
        board.Update({1, 1, "a.tif", 1, 1, 50});
    }
    EXPECT_EQ(Captured(quiet), "");
    std::fclose(quiet);

    std::FILE* term = std::tmpfile();
    {
        ProgressBoard board(ProgressBoard::Mode::Terminal, term);
        board.Update({1, 2, "a.tif", 1, 1, 50});
        board.Update({2, 2, "b.tif", 1, 1, 0});
        board.Finish(1, true);
    }
    const std::string text = Captured(term);
    EXPECT_NE(text.find("[1/2] a.tif: file 1 of 1, 50%\n"), std::string::npos);
    // The redraw for the second job starts by moving the cursor up two lines and clearing to the
    // end of the screen.
    EXPECT_NE(text.find("\x1b[2F\x1b[J[2/2] b.tif"), std::string::npos);
    // The last seven characters move up one line and clear it, leaving the terminal as it was
    // before the board.
    EXPECT_EQ(text.substr(text.size() - 7), "\x1b[1F\x1b[J");  // nothing left on screen
    std::fclose(term);
}

}  // namespace
