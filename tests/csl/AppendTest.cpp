// Growing one output across processes: every step leaves a complete document, and a failing
// step leaves the document as it was.
#include "tests/csl/CslDriver.h"
#include "tests/csl/ExternalTools.h"
#include "tests/csl/TiffFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <tiffio.h>

namespace {

using namespace csltest;

std::string MakeInput(const TempDir& dir, const std::string& name, uint32_t width, uint16_t compression)
{
    FixtureSpec fixture;
    fixture.width = width;
    fixture.height = 30;
    fixture.samples = 3;
    fixture.photometric = PHOTOMETRIC_RGB;
    fixture.compression = compression;
    const std::string path = dir.File(name);
    WriteFixture(path, fixture);
    return path;
}

// A TIFF whose strip lies beyond the end of the file: it opens, but its pixels cannot be read.
std::string MakeTruncatedInput(const TempDir& dir)
{
    const std::string whole = MakeInput(dir, "whole.tif", 50, COMPRESSION_NONE);
    TIFF* tiff = TIFFOpen(whole.c_str(), "r");
    const uint64_t stripEnd = TIFFGetStrileOffset(tiff, 0) + TIFFGetStrileByteCount(tiff, 0) / 2;
    TIFFClose(tiff);
    const std::string path = dir.File("truncated.tif");
    std::filesystem::copy_file(whole, path);
    std::filesystem::resize_file(path, stripEnd);
    return path;
}

TEST(Append, ThreeProcessesGiveThreePdfPages)
{
    TempDir dir;
    const std::string out = dir.File("grown.pdf");
    const uint32_t widths[] = {20, 30, 40};
    for (int i = 0; i < 3; ++i) {
        const std::string in = MakeInput(dir, "in" + std::to_string(i) + ".tif", widths[i], COMPRESSION_LZW);
        ASSERT_EQ(ConvertImage(in, 1, out, CSL_FILE_PDF, /*append=*/true), 0);
        std::string report;
        ASSERT_TRUE(QpdfCheckClean(out, &report)) << "after page " << i + 1 << ": " << report;
        const auto sizes = PdfPageSizes(out);
        ASSERT_EQ(sizes.size(), size_t(i + 1));
        EXPECT_DOUBLE_EQ(sizes[i].width, widths[i]);
    }
}

TEST(Append, HundredsOfPagesStayInOrder)
{
    // More pages than one leaf of the page tree holds: the tree grows a second leaf.
    TempDir dir;
    const std::string narrow = MakeInput(dir, "narrow.tif", 10, COMPRESSION_NONE);
    const std::string wide = MakeInput(dir, "wide.tif", 20, COMPRESSION_NONE);
    const std::string out = dir.File("many.pdf");
    const int pages = 300;
    for (int i = 0; i < pages; ++i) ASSERT_EQ(ConvertImage(i % 7 == 0 ? wide : narrow, 1, out, CSL_FILE_PDF, true), 0) << i;
    std::string report;
    EXPECT_TRUE(QpdfCheckClean(out, &report)) << report;
    const auto sizes = PdfPageSizes(out);
    ASSERT_EQ(sizes.size(), size_t(pages));
    for (int i = 0; i < pages; ++i) EXPECT_DOUBLE_EQ(sizes[i].width, i % 7 == 0 ? 20 : 10) << "page " << i + 1;
}

TEST(Append, FailureLeavesTheEarlierPagesUntouched)
{
    TempDir dir;
    const std::string good = MakeInput(dir, "good.tif", 20, COMPRESSION_NONE);
    const std::string bad = MakeTruncatedInput(dir);
    const struct {
        int fileType;
        const char* name;
    } outputs[] = {{CSL_FILE_PDF, "out.pdf"}, {CSL_FILE_POSTSCRIPT, "out.ps"}, {CSL_FILE_TIFF, "out.tif"}};
    for (const auto& output : outputs) {
        const std::string out = dir.File(output.name);
        ASSERT_EQ(ConvertImage(good, 1, out, output.fileType, false), 0) << output.name;
        ASSERT_EQ(ConvertImage(good, 1, out, output.fileType, true), 0) << output.name;
        const std::string before = ReadFile(out);
        EXPECT_LT(ConvertImage(bad, 1, out, output.fileType, true), 0) << output.name;
        EXPECT_EQ(ReadFile(out), before) << output.name << " changed by a failed append";
        if (output.fileType == CSL_FILE_PDF) {
            EXPECT_TRUE(QpdfCheckClean(out));
            EXPECT_EQ(PdfPageSizes(out).size(), 2u);
        }
        // A failed new output leaves the previous file at the path, and no stray files.
        EXPECT_LT(ConvertImage(bad, 1, out, output.fileType, false), 0) << output.name;
        EXPECT_EQ(ReadFile(out), before) << output.name << " replaced by a failed conversion";
    }
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 6u);  // three inputs (whole, truncated, good) and three outputs
}

TEST(Append, RefusesToGrowAFileItCannotExtend)
{
    TempDir dir;
    const std::string in = MakeInput(dir, "in.tif", 20, COMPRESSION_NONE);
    const std::string foreign = dir.File("foreign.pdf");
    std::ofstream(foreign) << "%PDF-1.4\nnot really a PDF\n";
    const std::string before = ReadFile(foreign);
    EXPECT_LT(ConvertImage(in, 1, foreign, CSL_FILE_PDF, true), 0);
    EXPECT_EQ(ReadFile(foreign), before);
}

TEST(Append, CreatesTheFileWhenAbsent)
{
    TempDir dir;
    const std::string in = MakeInput(dir, "in.tif", 20, COMPRESSION_NONE);
    const std::string out = dir.File("new.pdf");
    ASSERT_EQ(ConvertImage(in, 1, out, CSL_FILE_PDF, true), 0);
    EXPECT_TRUE(QpdfCheckClean(out));
    EXPECT_EQ(PdfPageSizes(out).size(), 1u);
}

}  // namespace
