// The foreign corpus: each file that libtiff decodes converts to a clean PDF of one page per image;
// any other is refused with a negative result. Where libtiff's RGBA reader decodes the image
// exactly (unsigned 8-bit and lower, and 16-bit within rounding), MuPDF's rendering of the page
// must equal it.
#include "tests/csl/CslDriver.h"
#include "tests/csl/ExternalTools.h"
#include "tests/csl/TiffFixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

using namespace csltest;
namespace fs = std::filesystem;

struct Comparable {
    bool ok = false;
    double dpi = 72;
    int tolerance = 0;
};

// Whether libtiff's RGBA decoding is a fair reference for MuPDF's rendering of the page.
Comparable ReferenceFor(const std::string& path)
{
    Comparable result;
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff) return result;
    uint16_t bits = 1, photometric = 0, compression = 1, unit = 2, format = SAMPLEFORMAT_UINT;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
    float x = 0, y = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    const bool hasX = TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x), hasY = TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y);
    uint16_t extraCount = 0;
    uint16_t* extra = nullptr;
    TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    bool unspecifiedExtra = false;
    for (uint16_t i = 0; i < extraCount; ++i) unspecifiedExtra |= extra[i] == EXTRASAMPLE_UNSPECIFIED;
    uint32_t height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    char message[1024];
    const bool rgbaOk = TIFFRGBAImageOK(tiff, message);
    TIFFClose(tiff);
    // JPEG decoders differ in their rounding; libtiff's CMYK to RGB is not MuPDF's.
    if (!rgbaOk || compression == COMPRESSION_JPEG || compression == COMPRESSION_OJPEG || photometric == PHOTOMETRIC_SEPARATED)
        return result;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16) return result;
    // Its reader takes signed samples for unsigned ones; the page shifts them.
    if (format != SAMPLEFORMAT_UINT) return result;
    // libtiff's RGBA reader takes an unspecified extra sample for associated alpha, which TIFF
    // does not say; MuPDF refuses to render pixmaps beyond 65535 rows.
    if (unspecifiedExtra || height > 65535) return result;
    const bool inches = unit == RESUNIT_INCH, centimetres = unit == RESUNIT_CENTIMETER;
    if (hasX && hasY && (inches || centimetres)) {
        const long px = std::lround(centimetres ? x * 2.54 : x), py = std::lround(centimetres ? y * 2.54 : y);
        if (px != py || px <= 0) return result;
        result.dpi = double(px);
    }
    result.ok = true;
    // 16 bits round once on the way to 8; with alpha, MuPDF composes (and un-premultiplies an
    // associated alpha) in 8 bits.
    result.tolerance = extraCount > 0 ? 8 : bits == 16 ? 1 : 0;
    return result;
}

int WorstDifference(const std::string& tiff, const std::string& pdf, double dpi)
{
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> expected;
    try {
        expected = DecodeRgba(tiff, 1, &width, &height);
    } catch (const std::exception&) {
        return -1;  // libtiff's RGBA reader gives up on a few exotic depths: nothing to compare with
    }
    const Raster page = RenderPdfPage(pdf, 1, dpi, "rgb");
    if (page.width != width || page.height != height) return 1000;
    int worst = 0;
    for (uint32_t yy = 0; yy < height; ++yy)
        for (uint32_t xx = 0; xx < width; ++xx) {
            const uint32_t abgr = expected[size_t(yy) * width + xx];
            const int alpha = int(TIFFGetA(abgr));
            const int want[3] = {int(TIFFGetR(abgr)) + 255 - alpha, int(TIFFGetG(abgr)) + 255 - alpha,
                                 int(TIFFGetB(abgr)) + 255 - alpha};
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(page.At(xx, yy, c)) - want[c]));
        }
    return worst;
}

bool IsTiff(const fs::path& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    unsigned char magic[4] = {};
    const size_t n = std::fread(magic, 1, 4, file);
    std::fclose(file);
    return n == 4 && ((magic[0] == 'I' && magic[1] == 'I') || (magic[0] == 'M' && magic[1] == 'M'));
}

TEST(Corpus, ConvertsOrRefusesEveryFile)
{
    const char* corpus = std::getenv("FB_CORPUS_DIR");
    if (!corpus || !fs::is_directory(corpus)) GTEST_SKIP() << "corpus absent";
    TempDir dir;
    int converted = 0, refused = 0, compared = 0;
    for (const char* part : {"real", "kinds"}) {
        const fs::path root = fs::path(corpus) / part;
        if (!fs::is_directory(root)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() && IsTiff(entry.path())) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string pdf = dir.File("out.pdf");
            fs::remove(pdf);
            const ProbeResult probe = Probe(file.string());
            ASSERT_NE(probe.status, 0) << file << ": a readable file of no images";
            const int status = probe.status < 0 ? probe.status : ConvertFile(file.string(), pdf, CSL_FILE_PDF);
            if (status < 0) {
                EXPECT_EQ(ImagesLibtiffDecodes(file.string()), 0) << file << ": libtiff decodes it, yet it was refused";
                ++refused;
                std::printf("refused %s (%d)\n", fs::relative(file, corpus).c_str(), status);
                continue;
            }
            ++converted;
            std::string report;
            EXPECT_TRUE(QpdfCheckClean(pdf, &report)) << file << "\n" << report;
            EXPECT_EQ(PdfPageSizes(pdf).size(), size_t(probe.status)) << file;
            const Comparable reference = ReferenceFor(file.string());
            int worst = -1;
            try {
                if (reference.ok) worst = WorstDifference(file.string(), pdf, reference.dpi);
            } catch (const std::exception& error) {
                ADD_FAILURE() << file << ": " << error.what();
            }
            if (worst >= 0) {
                ++compared;
                EXPECT_LE(worst, reference.tolerance) << file;
            }
        }
    }
    std::printf("converted %d, refused %d, pixels compared on %d\n", converted, refused, compared);
    EXPECT_GT(converted, 0);
}

}  // namespace
