/*
 * Checks the output naming helpers. NumberedName puts " (n)" before the last extension, and n = 1
 * leaves the name alone. MoveWithoutReplacing and CopyWithoutReplacing place a file or folder
 * under the first free numbered name, leaving existing entries untouched. WriteFileAtomically
 * replaces a file whole and leaves nothing behind when it fails.
 */
#include <gtest/gtest.h>

#include "host/jobs/OutputNames.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(NumberedName, PutsTheNumberBeforeTheExtension)
{
    // Only the last dot starts the extension ("a.b.tiff"). A name that is only ".pdf" gets the
    // number at the end.
    const std::tuple<const char*, unsigned, const char*> cases[] = {
        {"scan.pdf", 1, "scan.pdf"},         {"scan.pdf", 2, "scan (2).pdf"},
        {"Scans(Merged).pdf", 3, "Scans(Merged) (3).pdf"},
        {"README", 2, "README (2)"},         {"a.b.tiff", 2, "a.b (2).tiff"},
        {".pdf", 2, ".pdf (2)"},             {"Scan é.ps", 10, "Scan é (10).ps"},
    };
    for (const auto& [name, n, expected] : cases)
        EXPECT_EQ(NumberedName(name, n), expected);
}

TEST(MoveWithoutReplacing, TakesTheFirstFreeNameAndKeepsWhatIsThere)
{
    TempFolder t;
    WriteText(t / "out/scan.pdf", "first");
    WriteText(t / "out/scan (2).pdf", "second");
    WriteText(t / "work/scan.pdf", "third");
    // scan.pdf and scan (2).pdf are taken, so 3 is the first free number.
    const fs::path placed = MoveWithoutReplacing(t / "work/scan.pdf", t / "out", "scan.pdf");
    EXPECT_EQ(placed, t / "out/scan (3).pdf");
    EXPECT_EQ(ReadText(t / "out/scan.pdf"), "first");
    EXPECT_EQ(ReadText(t / "out/scan (2).pdf"), "second");
    EXPECT_EQ(ReadText(placed), "third");
    EXPECT_FALSE(fs::exists(t / "work/scan.pdf"));
}

TEST(MoveWithoutReplacing, MovesFoldersWhole)
{
    TempFolder t;
    WriteText(t / "in/Scans/a.tif", "a");
    fs::create_directories(t / "done/Scans");
    const fs::path placed = MoveWithoutReplacing(t / "in/Scans", t / "done", "Scans");
    EXPECT_EQ(placed, t / "done/Scans (2)");
    EXPECT_EQ(ReadText(placed / "a.tif"), "a");
}

TEST(CopyWithoutReplacing, LeavesTheSourceAndNoTemporary)
{
    TempFolder t;
    WriteText(t / "a.tif", "tiff");
    WriteText(t / "out/a.tif", "older");
    EXPECT_EQ(CopyWithoutReplacing(t / "a.tif", t / "out", "a.tif"), t / "out/a (2).tif");
    EXPECT_EQ(ReadText(t / "a.tif"), "tiff");
    EXPECT_EQ(ReadText(t / "out/a.tif"), "older");
    // Exactly two entries remain: the older file and the copy, with no temporary file left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(t / "out"), {}), 2);
}

TEST(MoveWithoutReplacing, FailsCleanlyWhenTheFolderIsNotOne)
{
    TempFolder t;
    WriteText(t / "a.pdf", "x");
    WriteText(t / "file", "not a folder");
    // The destination is a regular file, so the move throws filesystem_error and the source stays
    // where it was.
    EXPECT_THROW(MoveWithoutReplacing(t / "a.pdf", t / "file", "a.pdf"), fs::filesystem_error);
    EXPECT_EQ(ReadText(t / "a.pdf"), "x");
}

TEST(WriteFileAtomically, ReplacesWholeOrNotAtAll)
{
    TempFolder t;
    WriteText(t / "state", "old");
    WriteFileAtomically(t / "state", "new");
    EXPECT_EQ(ReadText(t / "state"), "new");
    // The parent "state" is a file, so the write throws. The single remaining entry shows no
    // temporary was left beside it.
    EXPECT_THROW(WriteFileAtomically(t / "state/inside", "x"), fs::filesystem_error);
    EXPECT_EQ(std::distance(fs::directory_iterator(t.Path()), {}), 1);
}

}  // namespace
