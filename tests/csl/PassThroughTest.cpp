// JPEG strips and tiles, and Deflate and LZW tiles, go into the PDF as they stand: strips that
// join as one JPEG stream, the others as images side by side. Judged by their bytes in the PDF
// and by MuPDF, Ghostscript and poppler against libtiff's decoding, at print resolutions where a
// seam between strips or tiles would show as a line.
#include "tests/csl/CslDriver.h"
#include "tests/csl/ExternalTools.h"
#include "tests/csl/TiffFixture.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

using namespace csltest;

struct PassCase {
    const char* name;
    FixtureSpec fixture;
    const char* filter;  // the page images' filter
    int images;          // image objects in the PDF: 1 when strips join, else one per strip or tile
    bool lossless;
};

FixtureSpec Smooth(uint32_t width, uint32_t height, uint16_t samples, uint16_t photometric, uint16_t compression)
{
    FixtureSpec fixture;
    fixture.width = width;
    fixture.height = height;
    fixture.samples = samples;
    fixture.photometric = photometric;
    fixture.compression = compression;
    fixture.smooth = true;
    return fixture;
}

FixtureSpec Strips(FixtureSpec fixture, uint32_t rows)
{
    fixture.rowsPerStrip = rows;
    return fixture;
}

FixtureSpec TablesInStrips(FixtureSpec fixture)
{
    fixture.jpegTablesMode = 0;
    return fixture;
}

FixtureSpec Tiles(FixtureSpec fixture, uint32_t size, uint16_t predictor = 1)
{
    fixture.tileSize = size;
    fixture.predictor = predictor;
    return fixture;
}

const PassCase kCases[] = {
    // YCbCr subsampled 2 x 2: MCUs of 16 rows; the last strip is short.
    {"YCbCr JPEG strips on whole MCU rows join", Strips(Smooth(100, 88, 3, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG), 16),
     "/DCTDecode", 1, false},
    {"grey JPEG strips of 8 rows join", Strips(Smooth(100, 44, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_JPEG), 8),
     "/DCTDecode", 1, false},
    {"RGB JPEG strips join", Strips(Smooth(60, 40, 3, PHOTOMETRIC_RGB, COMPRESSION_JPEG), 8), "/DCTDecode", 1, false},
    {"JPEG strips with tables of their own stand side by side",
     TablesInStrips(Strips(Smooth(100, 88, 3, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG), 16)), "/DCTDecode", 6, false},
    {"JPEG tiles overhanging the image", Tiles(Smooth(100, 70, 3, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG), 32),
     "/DCTDecode", 12, false},
    {"Deflate tiles with the horizontal predictor",
     Tiles(Smooth(100, 70, 3, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE), 32, PREDICTOR_HORIZONTAL), "/FlateDecode", 12,
     true},
    {"LZW grey tiles", Tiles(Smooth(50, 40, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_LZW), 16), "/LZWDecode", 12, true},
};

size_t Count(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// Each strip's or tile's data as it must stand in the PDF: a JPEG chunk's entropy-coded data
// (what follows its scan header, up to its end marker), any other chunk whole.
std::vector<std::string> ChunkPayloads(const std::string& path)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff) return {};
    uint16_t compression = 0;
    TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
    const uint32_t chunks = TIFFIsTiled(tiff) ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    std::vector<std::string> payloads;
    for (uint32_t i = 0; i < chunks; ++i) {
        std::string raw(size_t(TIFFGetStrileByteCount(tiff, i)), '\0');
        const tmsize_t read = TIFFIsTiled(tiff) ? TIFFReadRawTile(tiff, i, raw.data(), tmsize_t(raw.size()))
                                                : TIFFReadRawStrip(tiff, i, raw.data(), tmsize_t(raw.size()));
        raw.resize(size_t(std::max<tmsize_t>(read, 0)));
        if (compression == COMPRESSION_JPEG) {
            const size_t scan = raw.find("\xFF\xDA");
            const size_t data = scan + 2 + (size_t(uint8_t(raw[scan + 2])) << 8 | uint8_t(raw[scan + 3]));
            raw = raw.substr(data, raw.size() - 2 - data);
        }
        payloads.push_back(raw);
    }
    TIFFClose(tiff);
    return payloads;
}

using Expected = std::function<int(uint32_t x, uint32_t y, int channel)>;

Expected FromRgba(const std::vector<uint32_t>& rgba, uint32_t width)
{
    return [&rgba, width](uint32_t x, uint32_t y, int c) {
        const uint32_t abgr = rgba[size_t(y) * width + x];
        return int(c == 0 ? TIFFGetR(abgr) : c == 1 ? TIFFGetG(abgr) : TIFFGetB(abgr));
    };
}

struct Deviation {
    double mean = 0;       // over the page
    double worstLine = 0;  // the mean over the worst row or column: where a seam shows
};

// The page against libtiff's pixels, each device pixel against the image pixel under its centre
// (the image is the page, at 72 pixels per inch). The outermost device pixels, which a renderer
// may blend with the paper, are left out.
Deviation Compare(const Raster& page, const Expected& expected, uint32_t width, uint32_t height, double dpi)
{
    Deviation deviation;
    if (page.width < 3 || page.height < 3) return {255, 255};
    std::vector<double> rows(page.height, 0), columns(page.width, 0);
    double total = 0;
    for (uint32_t y = 1; y + 1 < page.height; ++y)
        for (uint32_t x = 1; x + 1 < page.width; ++x) {
            const uint32_t ix = std::min(width - 1, uint32_t((x + 0.5) * 72 / dpi));
            const uint32_t iy = std::min(height - 1, uint32_t((y + 0.5) * 72 / dpi));
            double difference = 0;
            for (int c = 0; c < page.channels; ++c)
                difference += std::abs(int(page.At(x, y, c)) - expected(ix, iy, c)) / double(page.channels);
            rows[y] += difference / (page.width - 2);
            columns[x] += difference / (page.height - 2);
            total += difference;
        }
    deviation.mean = total / ((page.width - 2.0) * (page.height - 2.0));
    for (double line : rows) deviation.worstLine = std::max(deviation.worstLine, line);
    for (double line : columns) deviation.worstLine = std::max(deviation.worstLine, line);
    return deviation;
}

class PassThrough : public testing::TestWithParam<PassCase> {};

TEST_P(PassThrough, StripsAndTilesAreEmbeddedAsTheyStandWithoutSeams)
{
    const PassCase& c = GetParam();
    TempDir dir;
    const std::string tiff = dir.File("in.tif"), pdf = dir.File("out.pdf"), ps = dir.File("out.ps");
    WriteFixture(tiff, c.fixture);
    ASSERT_EQ(ConvertFile(tiff, pdf, CSL_FILE_PDF), 0);
    ASSERT_EQ(ConvertFile(tiff, ps, CSL_FILE_POSTSCRIPT), 0);
    std::string report;
    EXPECT_TRUE(QpdfCheckClean(pdf, &report)) << report;

    const std::string body = ReadFile(pdf);
    EXPECT_EQ(Count(body, "/Subtype /Image"), size_t(c.images));
    EXPECT_EQ(Count(body, "/Filter " + std::string(c.filter)), size_t(c.images));
    const auto payloads = ChunkPayloads(tiff);
    ASSERT_FALSE(payloads.empty());
    for (size_t i = 0; i < payloads.size(); ++i) EXPECT_NE(body.find(payloads[i]), std::string::npos) << "chunk " << i;

    uint32_t width = 0, height = 0;
    const auto rgba = DecodeRgba(tiff, 1, &width, &height);
    const Expected expected = FromRgba(rgba, width);
    if (c.lossless) {
        const Deviation exact = Compare(RenderPdfPage(pdf, 1, 72, "rgb"), expected, width, height, 72);
        EXPECT_EQ(exact.worstLine, 0) << "MuPDF at the image's resolution";
    }
    // Renderers and JPEG decoders round differently; a seam is a line far off the picture.
    const double meanLimit = 3.0, lineLimit = 10.0;
    for (double dpi : {150.0, 300.0}) {
        const struct {
            const char* renderer;
            Raster page;
        } renderings[] = {
            {"MuPDF", RenderPdfPage(pdf, 1, dpi, "rgb", true)},
            {"Ghostscript", RenderWithGhostscript(pdf, 1, dpi, nullptr, true)},
            {"poppler", RenderWithPoppler(pdf, 1, dpi)},
            {"Ghostscript, PostScript", RenderWithGhostscript(ps, 1, dpi, nullptr, true)},
        };
        for (const auto& r : renderings) {
            const Deviation d = Compare(r.page, expected, width, height, dpi);
            EXPECT_LT(d.mean, meanLimit) << r.renderer << " at " << dpi << " dpi";
            EXPECT_LT(d.worstLine, lineLimit) << r.renderer << " at " << dpi << " dpi";
        }
    }
}

TEST(PassThrough, PaletteTilesShareOnePalette)
{
    // 4-bit indices: tile rows end inside a byte, as each image's rows do.
    TempDir dir;
    const std::string tiff = dir.File("in.tif"), pdf = dir.File("out.pdf");
    FixtureSpec fixture = Tiles(Smooth(50, 40, 1, PHOTOMETRIC_PALETTE, COMPRESSION_LZW), 16);
    fixture.bits = 4;
    fixture.smooth = false;
    WriteFixture(tiff, fixture);
    ASSERT_EQ(ConvertFile(tiff, pdf, CSL_FILE_PDF), 0);
    const std::string body = ReadFile(pdf);
    EXPECT_EQ(Count(body, "/Subtype /Image"), 12u);
    EXPECT_EQ(Count(body, "/Indexed"), 1u);
    uint32_t width = 0, height = 0;
    const auto rgba = DecodeRgba(tiff, 1, &width, &height);
    EXPECT_EQ(Compare(RenderPdfPage(pdf, 1, 72, "rgb"), FromRgba(rgba, width), width, height, 72).worstLine, 0);
}

TEST(PassThrough, CmykJpegStripsKeepTheirInks)
{
    // libtiff writes CMYK JPEG without Adobe's marker: the inks are stored as they are, not inverted.
    TempDir dir;
    const std::string tiff = dir.File("in.tif"), pdf = dir.File("out.pdf");
    const FixtureSpec fixture = Strips(Smooth(40, 32, 4, PHOTOMETRIC_SEPARATED, COMPRESSION_JPEG), 8);
    WriteFixture(tiff, fixture);
    ASSERT_EQ(ConvertFile(tiff, pdf, CSL_FILE_PDF), 0);
    EXPECT_EQ(Count(ReadFile(pdf), "/Subtype /Image"), 1u);

    TIFF* in = TIFFOpen(tiff.c_str(), "r");
    ASSERT_NE(in, nullptr);
    std::vector<uint8_t> inks(size_t(fixture.width) * fixture.height * 4);
    for (uint32_t s = 0; s < TIFFNumberOfStrips(in); ++s)
        ASSERT_GT(TIFFReadEncodedStrip(in, s, inks.data() + size_t(s) * fixture.width * 8 * 4, -1), 0);
    TIFFClose(in);
    const Expected expected = [&](uint32_t x, uint32_t y, int c) { return int(inks[(size_t(y) * fixture.width + x) * 4 + c]); };
    for (double dpi : {150.0, 300.0}) {
        const Deviation d = Compare(RenderPdfPage(pdf, 1, dpi, "cmyk", true), expected, fixture.width, fixture.height, dpi);
        EXPECT_LT(d.mean, 3.0) << dpi;
        EXPECT_LT(d.worstLine, 10.0) << dpi;
    }
}

INSTANTIATE_TEST_SUITE_P(Csl, PassThrough, testing::ValuesIn(kCases), [](const testing::TestParamInfo<PassCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

}  // namespace
