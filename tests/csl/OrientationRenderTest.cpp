// Orientation 1 to 8: the page shows the image as it is meant to be seen, rendered by poppler (PDF)
// and Ghostscript (PostScript), compared with the stored image turned by hand; the size the
// library reports, and the page, are the turned image's.
#include "tests/csl/CslDriver.h"
#include "tests/csl/ExternalTools.h"
#include "tests/csl/TiffFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

using namespace csltest;

constexpr uint32_t kWidth = 5, kHeight = 3;  // as stored
constexpr int kScale = 4;                    // rendered pixels per image pixel

// A colour no other pixel has.
void StoredColour(uint32_t x, uint32_t y, uint8_t rgb[3])
{
    rgb[0] = uint8_t(20 + 50 * x);
    rgb[1] = uint8_t(20 + 100 * y);
    rgb[2] = uint8_t(200 - 30 * x - 20 * y);
}

void WriteOriented(const std::string& path, uint16_t orientation)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
    // Unequal resolutions: the axes must follow the turn (36 ppi across the stored rows, 72 down).
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, 36.0f);
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, 72.0f);
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    for (uint32_t y = 0; y < kHeight; ++y) {
        uint8_t row[kWidth * 3];
        for (uint32_t x = 0; x < kWidth; ++x) StoredColour(x, y, row + x * 3);
        ASSERT_EQ(TIFFWriteScanline(tiff, row, y, 0), 1);
    }
    TIFFClose(tiff);
}

// The stored pixel seen at (shownX, shownY), by the words of TIFF's Orientation tag: where row 0
// and column 0 of the stored image lie.
void StoredPixelAt(uint16_t orientation, uint32_t shownX, uint32_t shownY, uint32_t& x, uint32_t& y)
{
    switch (orientation) {
    case 1: x = shownX, y = shownY; break;                                // row 0 top, column 0 left
    case 2: x = kWidth - 1 - shownX, y = shownY; break;                   // row 0 top, column 0 right
    case 3: x = kWidth - 1 - shownX, y = kHeight - 1 - shownY; break;     // row 0 bottom, column 0 right
    case 4: x = shownX, y = kHeight - 1 - shownY; break;                  // row 0 bottom, column 0 left
    case 5: x = shownY, y = shownX; break;                                // row 0 left, column 0 top
    case 6: x = shownY, y = kHeight - 1 - shownX; break;                  // row 0 right, column 0 top
    case 7: x = kWidth - 1 - shownY, y = kHeight - 1 - shownX; break;     // row 0 right, column 0 bottom
    default: x = kWidth - 1 - shownY, y = shownX; break;                  // row 0 left, column 0 bottom
    }
}

// Compares the rendered page, whose pixel (px, py) shows shown pixel shownAt(px, py), with the
// stored image, at the centre of each image pixel.
template <typename ShownAt>
void ExpectPage(const Raster& page, uint16_t orientation, uint32_t across, uint32_t down, ShownAt shownAt,
                const std::string& what)
{
    ASSERT_EQ(page.width, across * kScale) << what;
    ASSERT_EQ(page.height, down * kScale) << what;
    for (uint32_t py = 0; py < down; ++py)
        for (uint32_t px = 0; px < across; ++px) {
            uint32_t shownX = 0, shownY = 0, x = 0, y = 0;
            shownAt(px, py, shownX, shownY);
            StoredPixelAt(orientation, shownX, shownY, x, y);
            uint8_t want[3];
            StoredColour(x, y, want);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(page.At(px * kScale + kScale / 2, py * kScale + kScale / 2, c), want[c], 2)
                    << what << " at page pixel " << px << "," << py << " channel " << c;
        }
}

TEST(Orientation, EachOfTheEightIsShownAsMeant)
{
    TempDir dir;
    for (uint16_t orientation = 1; orientation <= 8; ++orientation) {
        const std::string name = "orientation " + std::to_string(orientation);
        const std::string tiff = dir.File("o" + std::to_string(orientation) + ".tif");
        WriteOriented(tiff, orientation);
        const bool onItsSide = orientation >= 5;
        const uint32_t shownWidth = onItsSide ? kHeight : kWidth, shownHeight = onItsSide ? kWidth : kHeight;

        const ProbeResult probe = Probe(tiff);
        ASSERT_EQ(probe.status, 1) << name;
        EXPECT_EQ(probe.width, shownWidth) << name;
        EXPECT_EQ(probe.height, shownHeight) << name;

        // The unequal resolutions make a shown pixel 2 x 1 points at the natural size (1 x 2 on its
        // side); the page given below squares the pixels, kScale x kScale rendered pixels each.
        const double pixelWidth = onItsSide ? 1 : 2, pixelHeight = onItsSide ? 2 : 1;
        const CslPdfOptions square =
            Placement(shownWidth, shownHeight, 0, 1 / pixelWidth, 1 / pixelHeight, 0, 0);
        const std::string pdf = dir.File("o" + std::to_string(orientation) + ".pdf");
        const std::string ps = dir.File("o" + std::to_string(orientation) + ".ps");
        ASSERT_EQ(ConvertImage(tiff, 1, pdf, CSL_FILE_PDF, false), 0) << name;
        const std::vector<PageSize> natural = PdfPageSizes(pdf);
        ASSERT_EQ(natural.size(), 1u) << name;
        EXPECT_NEAR(natural[0].width, shownWidth * pixelWidth, 1e-6) << name;
        EXPECT_NEAR(natural[0].height, shownHeight * pixelHeight, 1e-6) << name;

        ASSERT_EQ(ConvertImage(tiff, 1, pdf, CSL_FILE_PDF, false, square), 0) << name;
        ASSERT_EQ(ConvertImage(tiff, 1, ps, CSL_FILE_POSTSCRIPT, false, square), 0) << name;
        const auto upright = [](uint32_t px, uint32_t py, uint32_t& X, uint32_t& Y) { X = px, Y = py; };
        ExpectPage(RenderWithPoppler(pdf, 1, 72 * kScale), orientation, shownWidth, shownHeight, upright, name + ", PDF");
        ExpectPage(RenderWithGhostscript(ps, 1, 72 * kScale), orientation, shownWidth, shownHeight, upright,
                   name + ", PostScript");

        // Turned a quarter counter-clockwise onto the page as well: the shown image's top edge lies on the left.
        const CslPdfOptions turned = Placement(shownHeight, shownWidth, 90, 1 / pixelHeight, 1 / pixelWidth, 0, 0);
        ASSERT_EQ(ConvertImage(tiff, 1, pdf, CSL_FILE_PDF, false, turned), 0) << name;
        ExpectPage(RenderWithPoppler(pdf, 1, 72 * kScale), orientation, shownHeight, shownWidth,
                   [&](uint32_t px, uint32_t py, uint32_t& X, uint32_t& Y) { X = shownWidth - 1 - py, Y = px; },
                   name + ", PDF turned");
    }
}

}  // namespace
