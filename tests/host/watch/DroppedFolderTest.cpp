// Folders dropped into a fetchbin or named to `run`: stray files are noted, not failed; subfolders
// are collected as folders of their own; only a failed conversion sends the folder to Fail.
#include <gtest/gtest.h>

#include "../TempFolder.h"
#include "WatchSupport.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A TIFF header that points at a directory no reader accepts: taken as a TIFF, fails to convert.
void WriteBrokenTiff(const fs::path& path) { WriteText(path, std::string("II*\0\x08\0\0\0\xff\xff", 10) + std::string(64, 'x')); }

// Batch/: two scans, a readme, a subfolder with a scan and a note, a hidden subfolder, a link to a folder.
void MakeBatch(const TempFolder& t, const fs::path& batch)
{
    CopySample(Sample("greyscale-lzw.tif"), batch / "a.tif");
    CopySample(Sample("colour-deflate.tif"), batch / "b.tif");
    WriteText(batch / "readme.txt", "scanned on Monday");
    CopySample(Sample("bilevel-a4-g4.tif"), batch / "Sub/c.tif");
    WriteText(batch / "Sub/notes.txt", "not an image");
    // The hidden subfolder is expected to be passed over without any line in the notes.
    CopySample(Sample("greyscale-lzw.tif"), batch / ".thumbs/hidden.tif");
    fs::create_directories(t / "elsewhere");
    CopySample(Sample("greyscale-lzw.tif"), t / "elsewhere/outside.tif");
    // The link points outside the batch; both watch and run must skip it with a line rather than
    // follow it.
    fs::create_directory_symlink(t / "elsewhere", batch / "Link");
}

TEST(DroppedFolder, StrayFilesAreListedBesideTheFolderInDone)
{
    TempFolder t;
    const fs::path bin = t / "bin";
    ASSERT_EQ(RunFetchbin({"init", bin.string()}).status, 0);
    MakeBatch(t, t / "Batch");
    auto watch = StartWatch(bin);
    ASSERT_TRUE(watch->WaitForOutput("watching", 10s)) << watch->Err();
    // copy_symlinks copies Link as a link; Drop's plain recursive copy would follow it and copy
    // the folder behind it.
    fs::copy(t / "Batch", bin / "Batch", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    // The notes file beside the folder is awaited as the sign that the folder has been handled.
    ASSERT_TRUE(Eventually([&] { return fs::exists(bin / "Done/Batch.txt"); })) << watch->Out() << watch->Err();
    // The PDFs from the batch and its subfolder sit loose in Done beside the moved folder and its
    // notes; stray files alone send nothing to Fail.
    EXPECT_EQ(Names(bin / "Done"), (std::vector<std::string>{"Batch", "Batch.txt", "a.pdf", "b.pdf", "c.pdf"}));
    EXPECT_TRUE(Names(bin / "Fail").empty());
    const std::string notes = ReadText(bin / "Done/Batch.txt");
    for (const std::string& line : std::vector<std::string>{"skipped Batch/readme.txt: not a .tif or .tiff file\n",
                                   "skipped Batch/Sub/notes.txt: not a .tif or .tiff file\n",
                                   "skipped Batch/Link: a link to a folder, not followed\n",
                                   "delivered " + (bin / "Done/c.pdf").string() + "\n"})
        EXPECT_TRUE(Contains(notes, line)) << line << "\n" << notes;
    // Nothing from the hidden folder may appear in the notes.
    EXPECT_FALSE(Contains(notes, "hidden")) << notes;
    EXPECT_TRUE(watch->WaitForOutput("Batch done, moved to " + (bin / "Done/Batch").string() +
                                         "; what was skipped is listed in " + (bin / "Done/Batch.txt").string(),
                                     10s))
        << watch->Out();
    watch->Signal(SIGTERM);
    EXPECT_EQ(watch->Wait(), 0);
}

TEST(DroppedFolder, AFailedConversionSendsItToFailWithWhatWasDeliveredAnyway)
{
    TempFolder t;
    const fs::path bin = t / "bin";
    ASSERT_EQ(RunFetchbin({"init", bin.string()}).status, 0);
    CopySample(Sample("greyscale-lzw.tif"), t / "Mixed/good.tif");
    WriteBrokenTiff(t / "Mixed/broken.tif");
    WriteText(t / "Mixed/readme.txt", "scanned on Tuesday");
    // A folder whose only file is stray has nothing to convert and is expected in Fail, with the
    // file marked rejected.
    WriteText(t / "Empty/readme.txt", "nothing to print");
    auto watch = StartWatch(bin);
    ASSERT_TRUE(watch->WaitForOutput("watching", 10s)) << watch->Err();
    Drop(t / "Mixed", bin / "Mixed");
    Drop(t / "Empty", bin / "Empty");
    // Waits for both folders and their notes files in Fail.
    ASSERT_TRUE(Eventually([&] { return Names(bin / "Fail").size() == 4; })) << watch->Out() << watch->Err();
    EXPECT_EQ(Names(bin / "Fail"), (std::vector<std::string>{"Empty", "Empty.txt", "Mixed", "Mixed.txt"}));
    // The good scan is delivered to Done even though its folder went to Fail.
    EXPECT_EQ(Names(bin / "Done"), std::vector<std::string>{"good.pdf"});
    const std::string mixed = ReadText(bin / "Fail/Mixed.txt");
    for (const std::string& line : std::vector<std::string>{"failed Mixed/broken.tif: broken.tif: not a TIFF that libtiff can read (", "skipped Mixed/readme.txt: not a .tif or .tiff file\n",
                                   "delivered " + (bin / "Done/good.pdf").string() + "\n"})
        EXPECT_TRUE(Contains(mixed, line)) << line << "\n" << mixed;
    const std::string empty = ReadText(bin / "Fail/Empty.txt");
    // Here the stray file is rejected, not skipped, and the notes end by saying nothing was
    // delivered.
    EXPECT_TRUE(Contains(empty, "rejected Empty/readme.txt: not a .tif or .tiff file\nnothing delivered\n")) << empty;
    watch->Signal(SIGTERM);
    EXPECT_EQ(watch->Wait(), 0);
}

TEST(RunFolder, SubfoldersAreConvertedAndLinksSkippedWithALine)
{
    TempFolder t;
    MakeBatch(t, t / "Batch");
    const Result r = RunFetchbin({"run", "--quiet", "--out", (t / "out").string(), (t / "Batch").string()});
    // For run, stray files make the status 1 even though every TIFF converted.
    EXPECT_EQ(r.status, 1) << r.err;  // the readme and the note are not converted
    EXPECT_EQ(Names(t / "out"), (std::vector<std::string>{"a.pdf", "b.pdf", "c.pdf"}));
    // Run lines use full paths and call the stray note rejected, while the link is still only
    // skipped.
    for (const std::string& line : std::vector<std::string>{"rejected " + (t / "Batch/Sub/notes.txt").string() + ": not a .tif or .tiff file\n",
                                   "skipped " + (t / "Batch/Link").string() + ": a link to a folder, not followed\n",
                                   "c.tif -> " + (t / "out/c.pdf").string() + "\n"})
        EXPECT_TRUE(Contains(r.out, line)) << line << "\n" << r.out;

    const Result merged = RunFetchbin({"run", "--quiet", "--merge", "--out", (t / "merged").string(), (t / "Batch").string()});
    // The subfolder gets its own merged PDF; the link and the hidden folder produce none.
    EXPECT_EQ(Names(t / "merged"), (std::vector<std::string>{"Batch(Merged).pdf", "Sub(Merged).pdf"})) << merged.out;

    // Outputs kept inside the folder are not taken for inputs the next time.
    for (int time = 0; time < 2; ++time) {
        const Result inside = RunFetchbin({"run", "--quiet", "--merge", "--out", (t / "Batch/pdf").string(),
                                           (t / "Batch").string()});
        EXPECT_FALSE(Contains(inside.out, "rejected " + (t / "Batch/pdf").string())) << inside.out;
        EXPECT_FALSE(Contains(inside.out, "pdf(Merged)")) << inside.out;
    }
    EXPECT_EQ(Names(t / "Batch/pdf"), (std::vector<std::string>{"Batch(Merged) (2).pdf", "Batch(Merged).pdf",
                                                               "Sub(Merged) (2).pdf", "Sub(Merged).pdf"}));
}

}  // namespace
