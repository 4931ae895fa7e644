// `fetchbin init` and `fetchbin watch` end to end on temporary fetchbins.
#include <gtest/gtest.h>

#include <thread>

#include "TempFolder.h"
#include "watch/WatchSupport.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

TEST(Init, MakesAFetchbinOnceAndKeepsTheServerDocument)
{
    TempFolder t;
    const fs::path bin = t / "bin";
    // init creates the fetchbin's three folders, Folder.cfg and the server document.
    const Result r = RunFetchbin({"init", bin.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Names(bin), (std::vector<std::string>{"Done", "Fail", "Folder.cfg", "ServerCapabilities.xml", "Work"}));
    const std::string cfg = ReadText(bin / "Folder.cfg");
    // Folder.cfg records the absolute path of each folder and of the fetchbin itself.
    for (const std::string& path : {"<Failfolder path=\"" + (bin / "Fail").string() + "\"/>",
                                    "<Workfolder path=\"" + (bin / "Work").string() + "\"/>",
                                    "<Movefolder path=\"" + (bin / "Done").string() + "\"/>",
                                    "<Fetchbin path=\"" + bin.string() + "\"/>"})
        EXPECT_NE(cfg.find(path), std::string::npos) << path << "\n" << cfg;
    EXPECT_EQ(ReadText(bin / "ServerCapabilities.xml"), ReadText(Sample("server.xml")));

    // A second init exits with status 2 and leaves the existing Folder.cfg byte for byte.
    const Result again = RunFetchbin({"init", bin.string()});
    EXPECT_EQ(again.status, 2);
    EXPECT_NE(again.err.find("is a fetchbin already"), std::string::npos) << again.err;
    EXPECT_EQ(ReadText(bin / "Folder.cfg"), cfg);

    const Result broken = RunFetchbin({"init", (t / "other").string(), "--capabilities", (bin / "Folder.cfg").string()});
    EXPECT_EQ(broken.status, 0);  // any XML document will do as a server document
    // With a trailing slash, the name still comes from the last real component and the recorded
    // path has no slash.
    ASSERT_EQ(RunFetchbin({"init", (t / "slash").string() + "/"}).status, 0);
    const std::string slash = ReadText(t / "slash/Folder.cfg");
    EXPECT_NE(slash.find("<Fetchbin name=\"slash\""), std::string::npos) << slash;
    EXPECT_NE(slash.find("<Fetchbin path=\"" + (t / "slash").string() + "\"/>"), std::string::npos) << slash;

    // A file that is not XML is refused with status 2 before the fetchbin folder is made.
    const Result notXml = RunFetchbin({"init", (t / "third").string(), "--capabilities", Sample("greyscale-lzw.tif").string()});
    EXPECT_EQ(notXml.status, 2);
    EXPECT_FALSE(fs::exists(t / "third"));
}

TEST(Watch, ConvertsDroppedFilesAndFoldersAndStopsOnSigterm)
{
    TempFolder t;
    const fs::path bin = t / "bin";
    ASSERT_EQ(RunFetchbin({"init", bin.string()}).status, 0);
    const std::string cfg = ReadText(bin / "Folder.cfg");
    CopySample(Sample("bilevel-a4-g4.tif"), t / "Scans/1.tif");
    CopySample(Sample("multipage-scan.tif"), t / "Scans/2.tif");
    // This file is kept outside the fetchbin, so it can be dropped in later.
    WriteText(t / "notes.txt", "not an image");

    auto watch = StartWatch(bin);
    // Drops wait until the watcher reports it is watching, so every file arrives as a new entry.
    ASSERT_TRUE(watch->WaitForOutput("watching", 10s)) << watch->Err();
    Drop(Sample("greyscale-lzw.tif"), bin / "scan.tif");
    Drop(t / "Scans", bin / "Scans");
    Drop(t / "notes.txt", bin / "notes.txt");
    // Hidden names and .part uploads must never become jobs; they are still in place at the end.
    WriteText(bin / ".hidden.tif", "never a job");
    WriteText(bin / "upload.tif.part", "never a job");

    const fs::path done = bin / "Done";
    // Done holds two PDFs from the Scans folder, the folder itself, and scan.tif with its PDF.
    // Fail holds notes.txt and its reason file.
    ASSERT_TRUE(Eventually([&] { return Names(done).size() == 5 && Names(bin / "Fail").size() == 2; }))
        << watch->Out() << watch->Err();
    EXPECT_EQ(Names(done), (std::vector<std::string>{"1.pdf", "2.pdf", "Scans", "scan.pdf", "scan.tif"}));
    EXPECT_EQ(Names(done / "Scans"), (std::vector<std::string>{"1.tif", "2.tif"}));
    // The reason file is named by appending .txt to the input's name.
    EXPECT_EQ(Names(bin / "Fail"), (std::vector<std::string>{"notes.txt", "notes.txt.txt"}));
    EXPECT_NE(ReadText(bin / "Fail/notes.txt.txt").find("rejected notes.txt: not a .tif or .tiff file"),
              std::string::npos);
    for (const char* pdf : {"1.pdf", "2.pdf", "scan.pdf"})
        EXPECT_EQ(RunProgram({"/usr/bin/qpdf", "--check", (done / pdf).string()}).status, 0) << pdf;
    // Work is empty once the jobs end, and the watch leaves Folder.cfg untouched.
    EXPECT_TRUE(Names(bin / "Work").empty());
    EXPECT_TRUE(fs::exists(bin / ".hidden.tif"));
    EXPECT_TRUE(fs::exists(bin / "upload.tif.part"));
    EXPECT_EQ(ReadText(bin / "Folder.cfg"), cfg);

    watch->Signal(SIGTERM);
    EXPECT_EQ(watch->Wait(), 0) << watch->Err();
}

TEST(Watch, WatchesSeveralFetchbinsEachIntoItsOutputFolder)
{
    TempFolder t;
    const fs::path a = t / "A", b = t / "B";
    ASSERT_EQ(RunFetchbin({"init", a.string()}).status, 0);
    ASSERT_EQ(RunFetchbin({"init", b.string()}).status, 0);
    std::string cfg = ReadText(b / "Folder.cfg");
    // The value 8 is the length of "</Paths>". This inserts a relative output folder just before
    // it.
    cfg.replace(cfg.find("</Paths>"), 8, "<Outputfolder path=\"Printed\"/></Paths>");
    WriteText(b / "Folder.cfg", cfg);

    // --settle 200 shortens the quiet period. B is given with a trailing slash.
    Process watch({Fetchbin().string(), "watch", "--settle", "200", a.string(), b.string() + "/"});
    // The startup line shows the relative Printed resolved inside B.
    ASSERT_TRUE(watch.WaitForOutput("outputs to " + (b / "Printed").string(), 10s)) << watch.Err();
    Drop(Sample("greyscale-lzw.tif"), a / "one.tif");
    Drop(Sample("colour-deflate.tif"), b / "two.tif");
    ASSERT_TRUE(Eventually([&] { return fs::exists(a / "Done/one.tif") && fs::exists(b / "Done/two.tif"); }))
        << watch.Out() << watch.Err();
    EXPECT_EQ(Names(a / "Done"), (std::vector<std::string>{"one.pdf", "one.tif"}));
    // With an output folder set, only the input goes to Done and the PDF goes to Printed.
    EXPECT_EQ(Names(b / "Done"), std::vector<std::string>{"two.tif"});
    EXPECT_EQ(Names(b / "Printed"), std::vector<std::string>{"two.pdf"});
    // B was given as "B/": its lines still name it.
    EXPECT_TRUE(watch.WaitForOutput("B: two.tif done, moved to " + (b / "Done/two.tif").string(), 10s))
        << watch.Out();
    // A second watch on a fetchbin that is already watched is refused with status 2.
    const Result second = RunFetchbin({"watch", b.string()});
    EXPECT_EQ(second.status, 2);
    EXPECT_NE(second.err.find(b.string() + " is watched already by another fetchbin watch"), std::string::npos)
        << second.err;
    // SIGINT ends the watch with status 0, just as SIGTERM does.
    watch.Signal(SIGINT);
    EXPECT_EQ(watch.Wait(), 0);
}

TEST(Watch, AFetchbinRenamedAfterInitKeepsItsOwnFolders)
{
    TempFolder t;
    ASSERT_EQ(RunFetchbin({"init", (t / "old").string()}).status, 0);
    const fs::path bin = t / "bin";
    // Folder.cfg still names the old folder's paths after this rename.
    fs::rename(t / "old", bin);

    auto watch = StartWatch(bin);
    ASSERT_TRUE(watch->WaitForOutput("outputs to " + (bin / "Done").string(), 10s)) << watch->Out() << watch->Err();
    Drop(Sample("greyscale-lzw.tif"), bin / "scan.tif");
    ASSERT_TRUE(Eventually([&] { return fs::exists(bin / "Done/scan.tif"); })) << watch->Out() << watch->Err();
    watch->Signal(SIGTERM);
    EXPECT_EQ(watch->Wait(), 0);
    // The old folder must not be recreated from those recorded paths.
    EXPECT_FALSE(fs::exists(t / "old"));
    // The watch leaves its lock file in the fetchbin.
    EXPECT_EQ(Names(bin), (std::vector<std::string>{".fetchbin-watch.lock", "Done", "Fail", "Folder.cfg",
                                                    "ServerCapabilities.xml", "Work"}));
    EXPECT_EQ(Names(bin / "Done"), (std::vector<std::string>{"scan.pdf", "scan.tif"}));
    EXPECT_TRUE(Names(bin / "Fail").empty());
}

// A fetchbin whose Folder.cfg asks for the preflight: warnings go into the text file beside the
// input in Done; a strict preflight fails the input instead.
TEST(Watch, ThePreflightOfAFetchbinWarnsInDoneOrFailsWhenStrict)
{
    TempFolder t;
    const fs::path warn = t / "warn", strict = t / "strict";
    // Two fetchbins are set up identically apart from the preflight mode.
    for (const auto& [bin, mode] : {std::pair{warn, "warn"}, std::pair{strict, "strict"}}) {
        ASSERT_EQ(RunFetchbin({"init", bin.string()}).status, 0);
        std::string cfg = ReadText(bin / "Folder.cfg");
        // init writes an empty PreflightSettings element. It is replaced with a 150 ppi minimum
        // and the mode.
        const std::string empty = "<PreflightSettings/>";
        ASSERT_NE(cfg.find(empty), std::string::npos) << cfg;
        cfg.replace(cfg.find(empty), empty.size(),
                    std::string("<PreflightSettings><Preflight Key=\"MinimumResolution\" Value=\"150\"/>") +
                        "<Preflight Key=\"Preflight\" Value=\"" + mode + "\"/></PreflightSettings>");
        WriteText(bin / "Folder.cfg", cfg);
    }
    auto watch = std::make_unique<Process>(
        std::vector<std::string>{Fetchbin().string(), "watch", "--settle", "200", warn.string(), strict.string()});
    ASSERT_TRUE(watch->WaitForOutput("watching", 10s)) << watch->Err();
    Drop(Sample("greyscale-lzw.tif"), warn / "scan.tif");
    Drop(Sample("greyscale-lzw.tif"), strict / "scan.tif");
    ASSERT_TRUE(Eventually([&] { return fs::exists(warn / "Done/scan.tif.txt") && fs::exists(strict / "Fail/scan.tif.txt"); }))
        << watch->Out() << watch->Err();
    watch->Signal(SIGTERM);
    EXPECT_EQ(watch->Wait(), 0);
    // The sample's 100 ppi is below the 150 ppi minimum set above.
    const std::string finding = "scan.tif, image 1: 100 ppi on the page, below the minimum of 150 ppi";
    EXPECT_EQ(Names(warn / "Done"), (std::vector<std::string>{"scan.pdf", "scan.tif", "scan.tif.txt"}));
    EXPECT_NE(ReadText(warn / "Done/scan.tif.txt").find("warning " + finding + "\n"), std::string::npos)
        << ReadText(warn / "Done/scan.tif.txt");
    // The line says what the file holds: warnings, neither skipped files nor reduced images.
    EXPECT_NE(watch->Err().find("scan.tif done, moved to " + (warn / "Done/scan.tif").string() + "; its notes are in " +
                                (warn / "Done/scan.tif.txt").string() + "\n"),
              std::string::npos)
        << watch->Err();
    // In strict mode the input goes to Fail, and its reason file carries the preflight code.
    EXPECT_EQ(Names(strict / "Done"), std::vector<std::string>{});
    EXPECT_NE(ReadText(strict / "Fail/scan.tif.txt").find("PDF preflight failed (-1008): " + finding), std::string::npos)
        << ReadText(strict / "Fail/scan.tif.txt");
}

TEST(Watch, RefusesAFolderThatIsNoFetchbin)
{
    TempFolder t;
    const Result r = RunFetchbin({"watch", t.Path().string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("is not a fetchbin (no Folder.cfg): make it one with fetchbin init"), std::string::npos)
        << r.err;
}

// A watch killed at any step of a job and started again loses no input and delivers no output
// twice.
class WatchKilled : public testing::TestWithParam<const char*> {};

TEST_P(WatchKilled, ResumesWithoutLossOrDuplicate)
{
    TempFolder t;
    const fs::path bin = t / "bin";
    ASSERT_EQ(RunFetchbin({"init", bin.string()}).status, 0);
    CopySample(Sample("bilevel-a4-g4.tif"), t / "Scans/1.tif");
    CopySample(Sample("greyscale-lzw.tif"), t / "Scans/2.tif");
    {
        // FETCHBIN_TEST_HOLD makes the watch report "holding at" the named step and stop there, so
        // the kill lands at that step.
        auto watch = StartWatch(bin, {std::string("FETCHBIN_TEST_HOLD=") + GetParam()});
        ASSERT_TRUE(watch->WaitForOutput("watching", 10s)) << watch->Err();
        Drop(t / "Scans", bin / "Scans");
        ASSERT_TRUE(watch->WaitForOutput(std::string("holding at ") + GetParam(), 60s)) << watch->Err();
        watch->Signal(SIGKILL);
        // Wait reports a killed process as 128 plus the signal number.
        EXPECT_EQ(watch->Wait(), 128 + SIGKILL);
    }
    EXPECT_FALSE(fs::exists(bin / "Scans"));
    EXPECT_EQ(Names(bin / "Work").size(), 1u);  // the job, with the input inside

    // A fresh watch without the hold must find the claimed job in Work and finish it.
    auto watch = StartWatch(bin);
    // Exactly three entries in Done means no PDF was delivered twice.
    ASSERT_TRUE(Eventually([&] { return Names(bin / "Done").size() == 3 && Names(bin / "Work").empty(); }))
        << watch->Out() << watch->Err();
    watch->Signal(SIGTERM);
    EXPECT_EQ(watch->Wait(), 0);
    EXPECT_EQ(Names(bin / "Done"), (std::vector<std::string>{"1.pdf", "2.pdf", "Scans"}));
    EXPECT_EQ(Names(bin / "Done/Scans"), (std::vector<std::string>{"1.tif", "2.tif"}));
    EXPECT_TRUE(Names(bin / "Fail").empty());
    for (const char* pdf : {"1.pdf", "2.pdf"})
        EXPECT_EQ(RunProgram({"/usr/bin/qpdf", "--check", (bin / "Done" / pdf).string()}).status, 0) << pdf;
}

// Each step named here becomes one run of the test.
INSTANTIATE_TEST_SUITE_P(Steps, WatchKilled, testing::Values("claimed", "converted", "delivering", "moving"));

}  // namespace
