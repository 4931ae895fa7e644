// Growing one output across processes: every step leaves a complete document, and a failing
// step leaves the document as it was.
#include "tests/csl/CslDriver.h"
#include "tests/csl/ExternalTools.h"
#include "tests/csl/TiffFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <tiffio.h>

namespace {

using namespace csltest;

// A 30-row RGB fixture of the given width and compression; the width tells pages apart in the PDF.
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
    // Cuts the copy halfway into its first strip, at the offset plus half the strip's byte count,
    // so only part of the pixel data remains.
    const uint64_t stripEnd = TIFFGetStrileOffset(tiff, 0) + TIFFGetStrileByteCount(tiff, 0) / 2;
    TIFFClose(tiff);
    const std::string path = dir.File("truncated.tif");
    std::filesystem::copy_file(whole, path);
    std::filesystem::resize_file(path, stripEnd);
    return path;
}

// Appends the input's first image to the PDF, with a bookmark and document info when given.
int AppendMarked(const std::string& input, const std::string& output, const char* bookmark, const char* title)
{
    // Each step runs only while the earlier ones succeeded, and the process is destroyed either
    // way. The result is the first negative status, or doProcess's own.
    CslProcess process = _CSL_createProcessADT(1, 7, 4);
    int status = CSL_setFileNameIn(process, input.c_str(), CSL_FILE_TIFF, 0, 0, 0, 0, 0, 0);
    if (status >= 0) status = CSL_setImageToExtract(process, 1);
    if (status >= 0) status = CSL_setFileNameAppend(process, output.c_str(), CSL_FILE_PDF, 1);
    // The document info and its timestamp are set only for pages given a title, and the outline
    // entry only for pages given a bookmark.
    if (status >= 0 && title) status = CSL_setDocumentInfo(process, title, 1700000000);
    if (status >= 0 && bookmark) status = CSL_setOutlineEntry(process, bookmark);
    if (status >= 0) status = CSL_doProcess(process);
    CSL_destroyProcessADT(&process);
    return status;
}

std::string Qpdf(const std::string& arguments)
{
    return RunCommand("qpdf " + arguments).output;
}

TEST(Append, BookmarksAndDocumentInfoGrowWithTheFileAndSurviveUnmarkedPages)
{
    TempDir dir;
    const std::string in = MakeInput(dir, "in.tif", 20, COMPRESSION_LZW);
    const std::string out = dir.File("marked.pdf");
    const struct {
        const char* bookmark;
        const char* title;
    } pages[] = {{"Brief \xC3\xA4 (1)", "Scans(Merged)"}, {nullptr, nullptr}, {"Rechnung", nullptr},
                 {"\xF0\x9F\x93\x84 <3>", "Scans(Merged)"}, {nullptr, nullptr}};
    for (const auto& page : pages) {
        ASSERT_EQ(AppendMarked(in, out, page.bookmark, page.title), 0);
        std::string report;
        // After every append the file must already pass qpdf's check, not only at the end.
        ASSERT_TRUE(QpdfCheckClean(out, &report)) << report;
    }
    const std::string outlines = Qpdf("--json --json-key=outlines " + Quote(out));
    std::string found;
    // Pairs each outline item's page number, counted from 1, with its title, so unmarked pages
    // must neither get an entry nor shift the numbers of later ones.
    const std::regex entry(R"re("destpageposfrom1": (\d+),[^}]*"title": "([^"]*)")re");
    for (auto m = std::sregex_iterator(outlines.begin(), outlines.end(), entry); m != std::sregex_iterator(); ++m)
        found += (*m)[1].str() + " " + (*m)[2].str() + "; ";
    EXPECT_EQ(found, "1 Brief \xC3\xA4 (1); 3 Rechnung; 4 \xF0\x9F\x93\x84 <3>; ") << outlines;

    std::smatch info;
    // The Info dictionary is found through the trailer's /Info reference. Its creation date comes
    // from the timestamp, its producer is kyvcsl, and its title is written as a hex string.
    const std::string trailer = Qpdf("--show-object=trailer " + Quote(out));
    ASSERT_TRUE(std::regex_search(trailer, info, std::regex(R"(/Info (\d+) 0 R)"))) << trailer;
    const std::string dictionary = Qpdf("--show-object=" + info[1].str() + " " + Quote(out));
    EXPECT_NE(dictionary.find("/CreationDate (D:20231114221320Z)"), std::string::npos) << dictionary;
    EXPECT_NE(dictionary.find("/Producer (kyvcsl)"), std::string::npos) << dictionary;
    EXPECT_NE(dictionary.find("/Title <feff005300630061006e00730028004d006500720067006500640029>"), std::string::npos)
        << dictionary;
    std::smatch metadata;
    // The catalog is taken to be object 1; its /Metadata stream, read decoded, must hold the same
    // title and timestamp as the Info dictionary.
    const std::string catalog = Qpdf("--show-object=1 " + Quote(out));
    ASSERT_TRUE(std::regex_search(catalog, metadata, std::regex(R"(/Metadata (\d+) 0 R)"))) << catalog;
    const std::string xmp = Qpdf("--show-object=" + metadata[1].str() + " --filtered-stream-data " + Quote(out));
    EXPECT_NE(xmp.find("<rdf:li xml:lang=\"x-default\">Scans(Merged)</rdf:li>"), std::string::npos) << xmp;
    EXPECT_NE(xmp.find("<xmp:CreateDate>2023-11-14T22:13:20Z</xmp:CreateDate>"), std::string::npos) << xmp;
}

TEST(Append, PagesWithoutMarksWriteNeitherOutlineNorInfo)
{
    TempDir dir;
    const std::string in = MakeInput(dir, "in.tif", 20, COMPRESSION_LZW);
    const std::string out = dir.File("plain.pdf");
    // One new file and one append, both without bookmark or title, so none of these keys may
    // appear anywhere in the bytes.
    ASSERT_EQ(ConvertImage(in, 1, out, CSL_FILE_PDF, false), 0);
    ASSERT_EQ(ConvertImage(in, 1, out, CSL_FILE_PDF, true), 0);
    const std::string text = ReadFile(out);
    for (const char* key : {"/Outlines", "/Info", "/Metadata", "/CreationDate"})
        EXPECT_EQ(text.find(key), std::string::npos) << key;
}

TEST(Append, ThreeProcessesGiveThreePdfPages)
{
    TempDir dir;
    const std::string out = dir.File("grown.pdf");
    const uint32_t widths[] = {20, 30, 40};
    for (int i = 0; i < 3; ++i) {
        const std::string in = MakeInput(dir, "in" + std::to_string(i) + ".tif", widths[i], COMPRESSION_LZW);
        // Every page is its own process appending to the same file, and the file must be whole
        // after each one.
        ASSERT_EQ(ConvertImage(in, 1, out, CSL_FILE_PDF, /*append=*/true), 0);
        std::string report;
        ASSERT_TRUE(QpdfCheckClean(out, &report)) << "after page " << i + 1 << ": " << report;
        const auto sizes = PdfPageSizes(out);
        ASSERT_EQ(sizes.size(), size_t(i + 1));
        // Page width in points equals the image's width in pixels, so each page can be matched to
        // its input.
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
    // Every seventh page, starting with the first, is wide, so a page out of place shows as a
    // wrong width.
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
        // Converting the truncated input fails, and the output's bytes must equal those read
        // before the attempt.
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
    // Counts only regular files; a temporary file left behind by a failed write would raise the
    // count above six.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 6u);  // three inputs (whole, truncated, good) and three outputs
}

TEST(Append, RefusesToGrowAFileItCannotExtend)
{
    TempDir dir;
    const std::string in = MakeInput(dir, "in.tif", 20, COMPRESSION_NONE);
    const std::string foreign = dir.File("foreign.pdf");
    // The file starts with a PDF header but cannot be read as a PDF, so the append must fail and
    // leave it unchanged byte for byte.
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
    // Appending to a path with no file creates a one-page PDF.
    ASSERT_EQ(ConvertImage(in, 1, out, CSL_FILE_PDF, true), 0);
    EXPECT_TRUE(QpdfCheckClean(out));
    EXPECT_EQ(PdfPageSizes(out).size(), 1u);
}

}  // namespace
