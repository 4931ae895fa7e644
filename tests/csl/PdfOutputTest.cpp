// Each kind of TIFF becomes a PDF page that qpdf finds clean, of the image's natural size, whose
// pixels as MuPDF renders them at the image's resolution equal libtiff's decoding of the TIFF.
#include "tests/csl/CslDriver.h"
#include "tests/csl/ExternalTools.h"
#include "tests/csl/TiffFixture.h"

#include <cstdlib>
#include <fstream>
#include <cctype>
#include <gtest/gtest.h>
#include <cstring>
#include <iterator>
#include <thread>
#include <tiffio.h>

namespace {

using namespace csltest;

// One row of the parameterised table. It holds a name that also becomes the test's name, the TIFF
// to write, a filter name that must occur somewhere in the PDF's bytes, and the largest
// per-channel difference allowed between the rendered page and libtiff's RGBA decoding.
struct KindCase {
    const char* name;
    FixtureSpec fixture;
    const char* filter;  // the image stream's filter, as the PDF names it
    int tolerance;       // 16-bit samples and alpha composition round once on the way to 8 bits
};

// Sets only the four fields that tell the kinds apart; width, height, strip layout and resolution
// keep FixtureSpec's defaults.
FixtureSpec Sample(uint16_t bits, uint16_t samples, uint16_t photometric, uint16_t compression)
{
    FixtureSpec fixture;
    fixture.bits = bits;
    fixture.samples = samples;
    fixture.photometric = photometric;
    fixture.compression = compression;
    return fixture;
}

// Takes the spec by value, lets the lambda edit that copy and returns it, so a table row can
// change one or two fields of a Sample within a single expression.
template <typename Change>
FixtureSpec With(FixtureSpec fixture, Change change)
{
    change(fixture);
    return fixture;
}

// Each filter is found by a search of the whole file, so a row proves only that the name occurs.
// G4 in one strip and G3 must keep /CCITTFaxDecode, and LZW grey, palette and interleaved RGB must
// keep /LZWDecode. G4 in several strips and LZW in separate planes must come out as /FlateDecode.
const KindCase kKinds[] = {
    {"bilevel G4 one strip", Sample(1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4), "/CCITTFaxDecode", 0},
    {"bilevel G4 multi-strip", With(Sample(1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4), [](FixtureSpec& s) { s.rowsPerStrip = 5; }),
     "/FlateDecode", 0},
    {"bilevel G3 1D", Sample(1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX3), "/CCITTFaxDecode", 0},
    {"bilevel G3 2D with fill bits", With(Sample(1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX3), [](FixtureSpec& s) {
         // Two-dimensional G3 coding with fill bits, which pad so that each end-of-line code
         // finishes on a byte boundary.
         s.group3Options = GROUP3OPT_2DENCODING | GROUP3OPT_FILLBITS;
     }),
     "/CCITTFaxDecode", 0},
    {"bilevel G3 1D with fill bits", With(Sample(1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX3), [](FixtureSpec& s) {
         s.group3Options = GROUP3OPT_FILLBITS;
     }),
     "/CCITTFaxDecode", 0},
    {"bilevel min-is-black PackBits", Sample(1, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_PACKBITS), "/FlateDecode", 0},
    {"grey 8", Sample(8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), "/FlateDecode", 0},
    {"grey 8 min-is-white", Sample(8, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_LZW), "/LZWDecode", 0},
    {"grey 4 min-is-white", Sample(4, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_NONE), "/FlateDecode", 0},
    {"grey 16", Sample(16, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), "/FlateDecode", 1},
    {"grey 16 big-endian Deflate predictor", With(Sample(16, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_ADOBE_DEFLATE), [](FixtureSpec& s) {
         // A big-endian file with horizontal differencing, so the converter must both undo the
         // predictor and deliver the 16-bit samples in the right byte order.
         s.bigEndian = true;
         s.predictor = 2;
     }),
     "/FlateDecode", 1},
    {"palette 8 LZW", Sample(8, 1, PHOTOMETRIC_PALETTE, COMPRESSION_LZW), "/LZWDecode", 0},
    {"palette 4", Sample(4, 1, PHOTOMETRIC_PALETTE, COMPRESSION_NONE), "/FlateDecode", 0},
    {"RGB LZW predictor", With(Sample(8, 3, PHOTOMETRIC_RGB, COMPRESSION_LZW), [](FixtureSpec& s) { s.predictor = 2; }), "/LZWDecode", 0},
    {"RGB Deflate multi-strip", With(Sample(8, 3, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE), [](FixtureSpec& s) { s.rowsPerStrip = 4; }),
     "/FlateDecode", 0},
    {"RGB uncompressed", Sample(8, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE), "/FlateDecode", 0},
    {"RGB 16", Sample(16, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE), "/FlateDecode", 1},
    {"RGBA unassociated", With(Sample(8, 4, PHOTOMETRIC_RGB, COMPRESSION_NONE), [](FixtureSpec& s) { s.extraSamples = {EXTRASAMPLE_UNASSALPHA}; }),
     "/FlateDecode", 2},
    {"RGB tiled", With(Sample(8, 3, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE), [](FixtureSpec& s) { s.tileSize = 16; }), "/FlateDecode", 0},
    {"RGB separate planes", With(Sample(8, 3, PHOTOMETRIC_RGB, COMPRESSION_LZW), [](FixtureSpec& s) {
         // Separate planes in strips of seven rows, so the three samples of one pixel lie in three
         // different strips.
         s.planar = PLANARCONFIG_SEPARATE;
         s.rowsPerStrip = 7;
     }),
     "/FlateDecode", 0},
    {"grey 8 at 300 ppi", With(Sample(8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), [](FixtureSpec& s) { s.ppiX = s.ppiY = 300; }),
     "/FlateDecode", 0},
};

// Holds no state; each instance gets its KindCase through GetParam.
class PdfKinds : public testing::TestWithParam<KindCase> {};

TEST_P(PdfKinds, RendersToLibtiffsPixels)
{
    const KindCase& c = GetParam();
    TempDir dir;
    const std::string tiff = dir.File("in.tif"), pdf = dir.File("out.pdf");
    WriteFixture(tiff, c.fixture);
    // ASSERT ends this case at once when conversion fails, since every later check reads out.pdf.
    ASSERT_EQ(ConvertFile(tiff, pdf, CSL_FILE_PDF), 0) << c.name;

    std::string report;
    EXPECT_TRUE(QpdfCheckClean(pdf, &report)) << report;
    const auto sizes = PdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), 1u);
    // The expected size in points is the pixel count divided by pixels per inch, times 72, within
    // a hundredth of a point: 300 pixels at 300 ppi make 72 points.
    EXPECT_NEAR(sizes[0].width, c.fixture.width / c.fixture.ppiX * 72, 0.01);
    EXPECT_NEAR(sizes[0].height, c.fixture.height / c.fixture.ppiY * 72, 0.01);
    EXPECT_NE(ReadFile(pdf).find(c.filter), std::string::npos) << c.name << " should use " << c.filter;

    uint32_t width = 0, height = 0;
    // DecodeRgba fills width and height, and the rendered page must match both before any pixel is
    // compared.
    const std::vector<uint32_t> expected = DecodeRgba(tiff, 1, &width, &height);
    // Rendering at the fixture's own resolution gives one rendered pixel per image pixel, so the
    // pixels compare one to one.
    const Raster page = RenderPdfPage(pdf, 1, c.fixture.ppiX, "rgb");
    ASSERT_EQ(page.width, width);
    ASSERT_EQ(page.height, height);
    int worst = 0;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t abgr = expected[size_t(y) * width + x];
            // libtiff's RGBA is premultiplied; MuPDF composes over a white page.
            const int alpha = int(TIFFGetA(abgr));
            // Adding 255 − alpha to a premultiplied channel composes it over white. A half-covered
            // red pixel (128, 0, 0, alpha 128) must render as (255, 127, 127), and an opaque pixel
            // with alpha 255 must render as its own colour.
            const int want[3] = {int(TIFFGetR(abgr)) + 255 - alpha, int(TIFFGetG(abgr)) + 255 - alpha,
                                 int(TIFFGetB(abgr)) + 255 - alpha};
            // worst keeps the largest absolute difference over every channel of every pixel, so a
            // single bad pixel fails the case.
            for (int ch = 0; ch < 3; ++ch) worst = std::max(worst, std::abs(int(page.At(x, y, ch)) - want[ch]));
        }
    EXPECT_LE(worst, c.tolerance) << c.name;
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_',
// and "grey 8 at 300 ppi" runs as grey_8_at_300_ppi. The cast keeps isalnum from receiving a
// negative char.
INSTANTIATE_TEST_SUITE_P(Csl, PdfKinds, testing::ValuesIn(kKinds), [](const testing::TestParamInfo<KindCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// CMYK must reach the PDF as DeviceCMYK and render, in CMYK, to exactly the samples libtiff
// decodes, with no tolerance.
TEST(PdfOutput, CmykStaysCmyk)
{
    TempDir dir;
    const std::string tiff = dir.File("cmyk.tif"), pdf = dir.File("cmyk.pdf");
    FixtureSpec fixture = Sample(8, 4, PHOTOMETRIC_SEPARATED, COMPRESSION_LZW);
    WriteFixture(tiff, fixture);
    ASSERT_EQ(ConvertFile(tiff, pdf, CSL_FILE_PDF), 0);
    EXPECT_TRUE(QpdfCheckClean(pdf));
    EXPECT_NE(ReadFile(pdf).find("/DeviceCMYK"), std::string::npos);

    TIFF* in = TIFFOpen(tiff.c_str(), "r");
    ASSERT_NE(in, nullptr);
    // Room for width × height pixels of four interleaved bytes; the comparison below reads this
    // buffer as the whole image, so it treats strip 0 as holding every row.
    std::vector<uint8_t> samples(size_t(fixture.width) * fixture.height * 4);
    ASSERT_GT(TIFFReadEncodedStrip(in, 0, samples.data(), tmsize_t(samples.size())), 0);
    TIFFClose(in);
    // The width is checked to equal the fixture's, so each rendered pixel is compared with one
    // stored set of four samples.
    const Raster page = RenderPdfPage(pdf, 1, 72, "cmyk");
    ASSERT_EQ(page.channels, 4);
    ASSERT_EQ(page.width, fixture.width);
    for (uint32_t y = 0; y < fixture.height; ++y)
        for (uint32_t x = 0; x < fixture.width; ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(page.At(x, y, c), samples[(size_t(y) * fixture.width + x) * 4 + c]) << x << "," << y << "," << c;
}

TEST(PdfOutput, JpegDataIsEmbeddedAsItStands)
{
    // YCbCr (the usual), RGB (no colour transform on decoding) and grey JPEG strips.
    const struct {
        uint16_t photometric;
        uint16_t samples;
    } kinds[] = {{PHOTOMETRIC_YCBCR, 3}, {PHOTOMETRIC_RGB, 3}, {PHOTOMETRIC_MINISBLACK, 1}};
    for (const auto& kind : kinds) {
        TempDir dir;
        const std::string tiff = dir.File("photo.tif"), pdf = dir.File("photo.pdf");
        FixtureSpec fixture = Sample(8, kind.samples, kind.photometric, COMPRESSION_JPEG);
        fixture.width = 64;
        fixture.height = 48;
        WriteFixture(tiff, fixture);
        ASSERT_EQ(ConvertFile(tiff, pdf, CSL_FILE_PDF), 0) << kind.photometric;
        EXPECT_TRUE(QpdfCheckClean(pdf));

        // The strip's entropy-coded data must appear unchanged in the PDF.
        TIFF* in = TIFFOpen(tiff.c_str(), "r");
        ASSERT_NE(in, nullptr);
        // TIFFReadRawStrip returns strip 0's bytes as stored, before any decoding, and must
        // deliver the whole byte count.
        const tmsize_t size = tmsize_t(TIFFGetStrileByteCount(in, 0));
        std::string strip(size_t(size), '\0');
        ASSERT_EQ(TIFFReadRawStrip(in, 0, strip.data(), size), size);
        TIFFClose(in);
        const std::string body = ReadFile(pdf);
        EXPECT_NE(body.find("/DCTDecode"), std::string::npos);
        // The search skips the strip's first two bytes, so everything after them must occur in the
        // PDF byte for byte while the start may differ.
        EXPECT_NE(body.find(strip.substr(2)), std::string::npos) << kind.photometric;
        // And MuPDF decodes it to the picture libtiff sees, within JPEG decoders' rounding.
        uint32_t width = 0, height = 0;
        const auto expected = DecodeRgba(tiff, 1, &width, &height);
        const Raster page = RenderPdfPage(pdf, 1, 72, "rgb");
        // total sums the absolute errors over all samples, and the check at the end bounds their
        // mean. For 64 × 48 × 3 = 9216 samples the total must stay below 27648, so scattered
        // rounding differences pass.
        double total = 0;
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c) {
                    const uint32_t abgr = expected[y * width + x];
                    const int want = c == 0 ? int(TIFFGetR(abgr)) : c == 1 ? int(TIFFGetG(abgr)) : int(TIFFGetB(abgr));
                    total += std::abs(int(page.At(x, y, c)) - want);
                }
        EXPECT_LT(total / (width * height * 3), 3.0) << kind.photometric;
    }
}

// 1500 × 1100 RGB pixels at 8 bits make 4,950,000 bytes of rows. Unlike the kinds table, this test
// fails on any pixel that differs at all.
TEST(PdfOutput, LargeImagesAreCompressedInSegmentsThatJoin)
{
    // Several megabytes of decoded rows: compressed in segments on worker threads, one stream.
    TempDir dir;
    const std::string tiff = dir.File("large.tif"), pdf = dir.File("large.pdf");
    FixtureSpec fixture = Sample(8, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE);
    fixture.width = 1500;
    fixture.height = 1100;
    WriteFixture(tiff, fixture);
    ASSERT_EQ(ConvertFile(tiff, pdf, CSL_FILE_PDF), 0);
    std::string report;
    EXPECT_TRUE(QpdfCheckClean(pdf, &report)) << report;
    uint32_t width = 0, height = 0;
    const auto expected = DecodeRgba(tiff, 1, &width, &height);
    const Raster page = RenderPdfPage(pdf, 1, 72, "rgb");
    ASSERT_EQ(page.width, width);
    ASSERT_EQ(page.height, height);
    size_t differing = 0;
    // Index i stands for the same pixel in both arrays only because the raster holds three bytes
    // per pixel in the order DecodeRgba's array uses, as the kinds test indexes them.
    for (size_t i = 0; i < expected.size(); ++i)
        differing += page.pixels[i * 3] != TIFFGetR(expected[i]) || page.pixels[i * 3 + 1] != TIFFGetG(expected[i]) ||
                     page.pixels[i * 3 + 2] != TIFFGetB(expected[i]);
    EXPECT_EQ(differing, 0u);
}

// Two conversions of one file must give identical bytes, so nothing that varies between runs may
// reach the output, such as the order in which the compressing workers finish.
TEST(PdfOutput, SameInputGivesTheSameBytes)
{
    TempDir dir;
    const std::string tiff = dir.File("in.tif");
    WriteFixture(tiff, Sample(8, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE));
    ASSERT_EQ(ConvertFile(tiff, dir.File("a.pdf"), CSL_FILE_PDF), 0);
    ASSERT_EQ(ConvertFile(tiff, dir.File("b.pdf"), CSL_FILE_PDF), 0);
    EXPECT_EQ(ReadFile(dir.File("a.pdf")), ReadFile(dir.File("b.pdf")));
}

// The image stream as qpdf decodes it (Flate and PNG predictors undone): object 3 holds the image
// of a one-page PDF without alpha.
std::string DecodedImageStream(const std::string& pdf)
{
    // Sending stderr to /dev/null leaves only the stream bytes in the output; Quote protects the
    // path from the shell.
    return RunCommand("qpdf --show-object=3 --filtered-stream-data " + Quote(pdf) + " 2>/dev/null").output;
}

TEST(PdfOutput, DeepSamplesKeepEveryBit)
{
    // 16 bits stay 16 (big-endian, as PDF wants); 12 bits are stored in 16 with their values.
    for (uint16_t bits : {16, 12}) {
        TempDir dir;
        const std::string tiff = dir.File("deep.tif"), pdf = dir.File("deep.pdf");
        FixtureSpec fixture = Sample(bits, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_ADOBE_DEFLATE);
        WriteFixture(tiff, fixture);
        ASSERT_EQ(ConvertFile(tiff, pdf, CSL_FILE_PDF), 0);
        const std::string decoded = DecodedImageStream(pdf);
        // Both 16-bit and 12-bit samples must take exactly two bytes each in the decoded stream.
        ASSERT_EQ(decoded.size(), size_t(fixture.width) * fixture.height * 2) << bits;

        TIFF* in = TIFFOpen(tiff.c_str(), "r");
        ASSERT_NE(in, nullptr);
        // The buffer holds one row as libtiff decodes it: two bytes per 16-bit sample, or 12-bit
        // samples packed one after another.
        std::vector<uint8_t> row(size_t(TIFFScanlineSize64(in)));
        for (uint32_t y = 0; y < fixture.height; ++y) {
            // Rows are read in order from 0, as libtiff's scanline reading of compressed strips
            // requires; a return of 1 means success.
            ASSERT_EQ(TIFFReadScanline(in, row.data(), y, 0), 1);
            for (uint32_t x = 0; x < fixture.width; ++x) {
                uint32_t value = 0;
                if (bits == 16) {
                    uint16_t v;
                    // memcpy reads the sample in the host byte order libtiff delivers, without an
                    // unaligned uint16_t access.
                    std::memcpy(&v, &row[x * 2], 2);
                    value = v;
                } else {
                    // The 12-bit samples are packed most significant bit first, and sample x
                    // starts at bit 12·x. For x = 1, b = 0 is bit 12, found in byte 1 at shift 7 −
                    // 4 = 3.
                    for (int b = 0; b < 12; ++b) {
                        const size_t bit = size_t(x) * 12 + size_t(b);
                        value = value << 1 | ((row[bit / 8] >> (7 - bit % 8)) & 1u);
                    }
                }
                const size_t at = (size_t(y) * fixture.width + x) * 2;
                // The stream is big-endian, high byte first: 0x0ABC is stored as 0A BC, so a
                // 12-bit value must keep its value and not be scaled to 16 bits.
                const uint32_t stored = uint32_t(uint8_t(decoded[at])) << 8 | uint8_t(decoded[at + 1]);
                ASSERT_EQ(stored, value) << bits << " bits at " << x << "," << y;
            }
        }
        TIFFClose(in);
    }
}

// 1200 × 900 samples of two bytes make 2,160,000 bytes.
TEST(PdfOutput, LargeStripIsDecodedRowByRowSampleForSample)
{
    // A strip of several megabytes that is decoded (16-bit samples of a little-endian file, which
    // PDF holds big-endian) is read row by row, so that the workers compress while it decodes.
    TempDir dir;
    const std::string tiff = dir.File("grey16.tif"), pdf = dir.File("grey16.pdf");
    FixtureSpec fixture = Sample(16, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_LZW);
    fixture.width = 1200;
    fixture.height = 900;
    fixture.predictor = 2;
    WriteFixture(tiff, fixture);
    ASSERT_EQ(ConvertFile(tiff, pdf, CSL_FILE_PDF), 0);
    std::string report;
    EXPECT_TRUE(QpdfCheckClean(pdf, &report)) << report;

    TIFF* in = TIFFOpen(tiff.c_str(), "r");
    ASSERT_NE(in, nullptr);
    std::string samples(size_t(fixture.width) * fixture.height * 2, '\0');
    // The whole image must decode from strip 0 at full size, because the comparison treats it as
    // every row.
    ASSERT_EQ(TIFFReadEncodedStrip(in, 0, samples.data(), tmsize_t(samples.size())), tmsize_t(samples.size()));
    TIFFClose(in);
    // Swapping each pair turns libtiff's native-order samples into the big-endian order PDF
    // stores, as on a little-endian host.
    for (size_t i = 0; i < samples.size(); i += 2) std::swap(samples[i], samples[i + 1]);
    const std::string decoded = DecodedImageStream(pdf);
    ASSERT_EQ(decoded.size(), samples.size());
    // Testing == inside EXPECT_TRUE keeps gtest from printing two strings of megabytes when they
    // differ.
    EXPECT_TRUE(decoded == samples) << "decoded stream differs from libtiff's samples";
}

// Four kinds are first converted alone to give one reference file each. Each kind is then
// converted four times, on sixteen threads at once, and every result must succeed and match its
// reference byte for byte.
TEST(PdfOutput, ConvertsOnSeveralThreadsAtOnce)
{
    TempDir dir;
    const FixtureSpec specs[] = {Sample(8, 3, PHOTOMETRIC_RGB, COMPRESSION_LZW), Sample(1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4),
                                 Sample(16, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), Sample(8, 4, PHOTOMETRIC_SEPARATED, COMPRESSION_PACKBITS)};
    std::vector<std::string> inputs;
    for (size_t i = 0; i < std::size(specs); ++i) {
        inputs.push_back(dir.File("in" + std::to_string(i) + ".tif"));
        WriteFixture(inputs.back(), specs[i]);
        ASSERT_EQ(ConvertFile(inputs.back(), dir.File("alone" + std::to_string(i) + ".pdf"), CSL_FILE_PDF), 0);
    }
    std::vector<std::thread> threads;
    // Each slot starts at −1, so a slot no thread wrote counts as a failure. Each thread writes
    // only its own slot, so no lock is needed, and t % 4 picks the input: thread 6 converts
    // in2.tif.
    std::vector<int> results(inputs.size() * 4, -1);
    for (size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&, t] {
            results[t] = ConvertFile(inputs[t % inputs.size()], dir.File("together" + std::to_string(t) + ".pdf"), CSL_FILE_PDF);
        });
    for (std::thread& thread : threads) thread.join();
    for (size_t t = 0; t < results.size(); ++t) {
        EXPECT_EQ(results[t], 0) << t;
        EXPECT_EQ(ReadFile(dir.File("together" + std::to_string(t) + ".pdf")),
                  ReadFile(dir.File("alone" + std::to_string(t % inputs.size()) + ".pdf")))
            << t;
    }
}

}  // namespace
