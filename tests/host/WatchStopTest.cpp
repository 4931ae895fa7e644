// `fetchbin watch` as a service manager runs it: stopped with SIGTERM while it converts, with its
// output going to a pipe (the journal) instead of a terminal.
#include <gtest/gtest.h>

#include <thread>

#include "Program.h"
#include "TempFolder.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

size_t CountEntries(const fs::path& folder)
{
    std::error_code ec;
    size_t n = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        ++n;
    return n;
}

TEST(WatchStop, SigtermFinishesTheRunningJobAndExitsZero)
{
    TempFolder t;
    const fs::path bin = t / "bin";
    ASSERT_EQ(RunFetchbin({"init", bin.string()}).status, 0);
    // A folder of many scans is one job, long enough to be stopped in the middle.
    constexpr int kPages = 60;
    for (int i = 0; i < kPages; ++i) {
        fs::create_directories(t / "Batch");
        fs::copy_file(SourceDir() / "samples/multipage-scan.tif", t / "Batch" / ("scan" + std::to_string(i) + ".tif"));
    }
    Process watch({Fetchbin().string(), "watch", "--settle", "200", bin.string()});
    ASSERT_TRUE(watch.WaitForOutput("watching", 10s)) << watch.Err();
    fs::copy(t / "Batch", bin / "Batch", fs::copy_options::recursive);

    bool claimed = false;
    for (auto end = std::chrono::steady_clock::now() + 60s; !claimed && std::chrono::steady_clock::now() < end;) {
        claimed = CountEntries(bin / "Work") > 0;
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(claimed) << watch.Err();
    const bool doneBeforeStop = fs::exists(bin / "Done/Batch");
    watch.Signal(SIGTERM);
    EXPECT_EQ(watch.Wait(), 0) << watch.Err();
    EXPECT_FALSE(doneBeforeStop) << "the job ended before it was stopped: make it longer";

    // Every output delivered, the folder moved after them, nothing left in Work.
    EXPECT_EQ(CountEntries(bin / "Done"), size_t(kPages) + 1);
    EXPECT_EQ(CountEntries(bin / "Done/Batch"), size_t(kPages));
    EXPECT_EQ(CountEntries(bin / "Work"), 0u);
    EXPECT_FALSE(fs::exists(bin / "Batch"));

    // Its lines, on standard error only, plain.
    EXPECT_EQ(watch.Out(), "");
    EXPECT_NE(watch.Err().find("Batch done, moved to"), std::string::npos) << watch.Err();
    EXPECT_EQ(watch.Err().find('\x1b'), std::string::npos) << watch.Err();
}

}  // namespace
