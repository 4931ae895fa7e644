// PostScript output: DSC with the page count at the end, rendered by Ghostscript without an
// error and to the same pixels as the PDF of the same image.
#include "tests/csl/CslDriver.h"
#include "tests/csl/ExternalTools.h"
#include "tests/csl/TiffFixture.h"

#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <tiffio.h>

namespace {

using namespace csltest;

// One parameter row: a label that also becomes the test name, the TIFF kind to write, and the
// largest difference allowed between any byte of the PostScript rendering and the same byte of the
// PDF rendering.
struct PsCase {
    const char* name;
    FixtureSpec fixture;
    int tolerance;  // PostScript has no soft mask: kyvcsl composes alpha over white itself
};

// Starts from FixtureSpec's defaults and sets only the five fields that pick the TIFF kind; a
// predictor of 1 means WritePage writes no predictor tag.
FixtureSpec Sample(uint16_t bits, uint16_t samples, uint16_t photometric, uint16_t compression, uint16_t predictor = 1)
{
    FixtureSpec fixture;
    fixture.bits = bits;
    fixture.samples = samples;
    fixture.photometric = photometric;
    fixture.compression = compression;
    fixture.predictor = predictor;
    return fixture;
}

// Takes the spec by value, so the caller's copy is unchanged; the single extra sample of the given
// kind becomes the alpha channel.
FixtureSpec WithAlpha(FixtureSpec fixture, uint16_t kind)
{
    fixture.extraSamples = {kind};
    return fixture;
}

// Only the two alpha rows allow a difference, of 1; every other kind must render to exactly the
// same bytes from PostScript as from PDF.
const PsCase kCases[] = {
    {"bilevel G4", Sample(1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4), 0},
    {"grey 16", Sample(16, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), 0},
    {"grey 4 min-is-white", Sample(4, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_PACKBITS), 0},
    {"palette 8 LZW", Sample(8, 1, PHOTOMETRIC_PALETTE, COMPRESSION_LZW), 0},
    {"RGB LZW predictor", Sample(8, 3, PHOTOMETRIC_RGB, COMPRESSION_LZW, 2), 0},
    {"RGB Deflate predictor", Sample(8, 3, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE, 2), 0},
    {"RGB JPEG", Sample(8, 3, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG), 0},
    {"CMYK", Sample(8, 4, PHOTOMETRIC_SEPARATED, COMPRESSION_NONE), 0},
    {"RGBA unassociated", WithAlpha(Sample(8, 4, PHOTOMETRIC_RGB, COMPRESSION_NONE), EXTRASAMPLE_UNASSALPHA), 1},
    {"grey with associated alpha", WithAlpha(Sample(8, 2, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), EXTRASAMPLE_ASSOCALPHA), 1},
};

class PsKinds : public testing::TestWithParam<PsCase> {};

TEST_P(PsKinds, GhostscriptRendersThePdfsPixels)
{
    const PsCase& c = GetParam();
    TempDir dir;
    FixtureSpec fixture = c.fixture;
    fixture.width = 48;  // JPEG wants whole blocks for a fair comparison
    fixture.height = 32;
    const std::string tiff = dir.File("in.tif"), pdf = dir.File("out.pdf"), ps = dir.File("out.ps");
    WriteFixture(tiff, fixture);
    // Both outputs come from the same TIFF, so Ghostscript's rendering of the PDF serves as the
    // reference for the PostScript.
    ASSERT_EQ(ConvertFile(tiff, pdf, CSL_FILE_PDF), 0);
    ASSERT_EQ(ConvertFile(tiff, ps, CSL_FILE_POSTSCRIPT), 0);

    std::string messages;
    // Page 1 at 72 dpi; anything Ghostscript prints lands in messages, so a warning or error fails
    // the expectation below.
    const Raster fromPs = RenderWithGhostscript(ps, 1, 72, &messages);
    EXPECT_EQ(messages, "") << c.name;
    const Raster fromPdf = RenderWithGhostscript(pdf, 1, 72);
    ASSERT_EQ(fromPs.width, fixture.width);
    ASSERT_EQ(fromPs.height, fixture.height);
    ASSERT_EQ(fromPdf.pixels.size(), fromPs.pixels.size());
    int worst = 0;
    // Largest absolute difference over all bytes of the two rasters; for example bytes 200 and 201
    // give 1, which the alpha rows accept.
    for (size_t i = 0; i < fromPs.pixels.size(); ++i) worst = std::max(worst, std::abs(int(fromPs.pixels[i]) - int(fromPdf.pixels[i])));
    EXPECT_LE(worst, c.tolerance) << c.name;
}

// Test names may hold only letters, digits and underscores, so each other character becomes '_',
// e.g. "RGB LZW predictor" becomes "RGB_LZW_predictor".
INSTANTIATE_TEST_SUITE_P(Csl, PsKinds, testing::ValuesIn(kCases), [](const testing::TestParamInfo<PsCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(PostScript, AppendedPagesAreCountedInTheTrailer)
{
    TempDir dir;
    const std::string tiff = dir.File("in.tif"), ps = dir.File("out.ps");
    FixtureSpec fixture = Sample(8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE);
    fixture.pages = 3;
    WriteFixture(tiff, fixture);
    ASSERT_EQ(ConvertFile(tiff, ps, CSL_FILE_POSTSCRIPT), 0);
    // Appends image 2 of the source to the file written above, so the three pages already there
    // are followed by a fourth.
    ASSERT_EQ(ConvertImage(tiff, 2, ps, CSL_FILE_POSTSCRIPT, true, Placement(300, 200, 90)), 0);

    const std::string text = ReadFile(ps);
    // rfind starting at position 0 can only match at the start, so this checks that the header is
    // the very first line.
    EXPECT_EQ(text.rfind("%!PS-Adobe-3.0\n", 0), 0u);
    EXPECT_NE(text.find("%%Pages: (atend)"), std::string::npos);
    // The first and last positions agree only when the marker appears at most once; the next check
    // requires it to appear.
    EXPECT_EQ(text.find("%%Trailer"), text.rfind("%%Trailer")) << "one trailer only";
    // Three converted pages plus one appended must give 4 in the trailer that resolves the
    // deferred count.
    EXPECT_NE(text.find("%%Trailer\n%%Pages: 4\n%%EOF\n"), std::string::npos);
    EXPECT_NE(text.find("%%Page: 4 4\n"), std::string::npos);
    // Ghostscript counts four pages, the last of the size the placement asked for.
    const CommandResult count = RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + Quote(ps));
    EXPECT_EQ(count.status, 0) << count.output;
    size_t pages = 0;
    // The bbox device prints one %%HiResBoundingBox line per page, so counting the occurrences
    // counts the pages Ghostscript rendered.
    for (size_t at = count.output.find("%%HiResBoundingBox"); at != std::string::npos; at = count.output.find("%%HiResBoundingBox", at + 1)) ++pages;
    EXPECT_EQ(pages, 4u) << count.output;
    // Renders page 4 alone; at 72 dpi its size in pixels is the page size the placement asked for.
    const Raster last = RenderWithGhostscript(ps, 4, 72);
    EXPECT_EQ(last.width, 300u);
    EXPECT_EQ(last.height, 200u);
}

}  // namespace
