/*
 * Checks csl::PlaceImage against a table of page sizes and six-number matrices, and that it throws
 * csl::CslError for options that describe no usable page. csl::OrientImage, applied to the
 * geometry PlaceImage returns, must put every stored pixel of a 3 × 2 image where each of the
 * eight TIFF orientations shows it; the test maps each pixel's centre through the matrix to check
 * this. NaturalSize turns a pixel count and a resolution into points.
 */
#include "platform/csl/CslError.h"
#include "platform/csl/Placement.h"
#include "tests/csl/CslDriver.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using csl::PageGeometry;
using csltest::Placement;

struct PlacementCase {
    const char* name;
    CslPdfOptions options;
    double naturalWidth, naturalHeight;
    // A PDF-style matrix a b c d e f that takes the unit square to page points: x = a·u + c·v + e
    // and y = b·u + d·v + f.
    double matrix[6];
};

// Centred, a 50 × 20 image on a 200 × 100 page gets e = (200 − 50) / 2 = 75 and f = (100 − 20) / 2
// = 40. Turned a quarter, its footprint is 20 × 50, so u runs up the page, v runs left from x =
// 110, and e and f become 110 and 25.
const PlacementCase kCases[] = {
    {"centred", Placement(200, 100, 0, 1, 1, 0, 0), 50, 20, {50, 0, 0, 20, 75, 40}},
    {"factors per axis", Placement(200, 100, 0, 2, 3, 0, 0), 50, 20, {100, 0, 0, 60, 50, 20}},
    {"offsets, positive up", Placement(200, 100, 0, 1, 1, 10, -5), 50, 20, {50, 0, 0, 20, 85, 35}},
    {"quarter turn", Placement(200, 100, 90, 1, 1, 0, 0), 50, 20, {0, 50, -20, 0, 110, 25}},
    {"quarter turn, factors along the page", Placement(200, 100, 90, 2, 0.5, 0, 0), 50, 20, {0, 25, -40, 0, 120, 37.5}},
    {"quarter turn with offsets", Placement(200, 100, 90, 1, 1, -30, 10), 50, 20, {0, 50, -20, 0, 80, 35}},
    {"larger than the page", Placement(200, 100, 0, 1, 1, 0, 0), 400, 300, {400, 0, 0, 300, -100, -100}},
    {"A4 portrait, 300 ppi scan at natural size", Placement(595, 842, 0, 1, 1, 0, 0), 595.2, 841.92,
     {595.2, 0, 0, 841.92, -0.1, 0.04}},
};

class PlacementTable : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTable, MapsTheUnitSquare)
{
    const PlacementCase& c = GetParam();
    const PageGeometry g = csl::PlaceImage(c.options, c.naturalWidth, c.naturalHeight);
    EXPECT_DOUBLE_EQ(g.pageWidth, c.options.pageWidth);
    EXPECT_DOUBLE_EQ(g.pageHeight, c.options.pageHeight);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(g.matrix[i], c.matrix[i], 1e-9) << c.name << " element " << i;
}

INSTANTIATE_TEST_SUITE_P(Csl, PlacementTable, testing::ValuesIn(kCases));

TEST(Placement, RefusesRecordsWithoutAPage)
{
    // Zero or negative page sides, a zero factor, NaN, infinity and turns of 45 and 180 degrees
    // must all throw CslError.
    const CslPdfOptions bad[] = {
        Placement(0, 100, 0, 1, 1, 0, 0),   Placement(200, -1, 0, 1, 1, 0, 0),       Placement(200, 100, 45, 1, 1, 0, 0),
        Placement(200, 100, 0, 0, 1, 0, 0), Placement(200, 100, 0, 1, NAN, 0, 0),    Placement(200, 100, 0, 1, 1, INFINITY, 0),
        Placement(200, 100, 180, 1, 1, 0, 0),
    };
    for (const CslPdfOptions& options : bad) EXPECT_THROW(csl::PlaceImage(options, 10, 10), csl::CslError);
}

// Where pixel (x, y) of a stored image of w x h pixels is seen, by TIFF's own words for each
// orientation ("row 0 on the right, column 0 at the top"...).
void Shown(int orientation, int w, int h, int x, int y, int& shownX, int& shownY)
{
    // Orientation 6 of a 3 × 2 image sends stored pixel (0, 0) to shown (1, 0): row 0 becomes the
    // rightmost column.
    switch (orientation) {
    case 1: shownX = x, shownY = y; break;
    case 2: shownX = w - 1 - x, shownY = y; break;
    case 3: shownX = w - 1 - x, shownY = h - 1 - y; break;
    case 4: shownX = x, shownY = h - 1 - y; break;
    case 5: shownX = y, shownY = x; break;
    case 6: shownX = h - 1 - y, shownY = x; break;
    case 7: shownX = h - 1 - y, shownY = w - 1 - x; break;
    default: shownX = y, shownY = w - 1 - x; break;
    }
}

TEST(Placement, OrientationPutsEveryStoredPixelWhereItIsSeen)
{
    const int w = 3, h = 2;
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const bool onItsSide = orientation >= 5;
        const double shownWidth = onItsSide ? h : w, shownHeight = onItsSide ? w : h;
        // A page of the shown size, one point per pixel.
        PageGeometry g = csl::PlaceImage(Placement(shownWidth, shownHeight), shownWidth, shownHeight);
        csl::OrientImage(g, uint16_t(orientation));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The pixel's centre in the unit square that PDF draws stored samples into (row 0 at the top).
                const double u = (x + 0.5) / w, v = 1 - (y + 0.5) / h;
                const double pageX = g.matrix[0] * u + g.matrix[2] * v + g.matrix[4];
                const double pageY = g.matrix[1] * u + g.matrix[3] * v + g.matrix[5];
                int shownX = 0, shownY = 0;
                Shown(orientation, w, h, x, y, shownX, shownY);
                EXPECT_NEAR(pageX, shownX + 0.5, 1e-9) << "orientation " << orientation << " pixel " << x << "," << y;
                EXPECT_NEAR(pageY, shownHeight - (shownY + 0.5), 1e-9) << "orientation " << orientation << " pixel " << x << "," << y;
            }
    }
}

TEST(Placement, NaturalSizeUsesSeventyTwoWithoutResolution)
{
    // Points are pixels / ppi × 72, with a resolution of 0 taken as 72 ppi: 2480 pixels at 300 ppi
    // make 595.2 points.
    EXPECT_DOUBLE_EQ(csl::NaturalSize(300, 300), 72);
    EXPECT_DOUBLE_EQ(csl::NaturalSize(300, 0), 300);
    EXPECT_DOUBLE_EQ(csl::NaturalSize(2480, 300), 595.2);
    EXPECT_DOUBLE_EQ(csl::NaturalSize(100, 96), 75);
}

}  // namespace
