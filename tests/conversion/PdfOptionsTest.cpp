// Placement of one image on its page: a table of layouts and images against the exact record,
// and against the footprint that kyvcsl draws from it (natural size, turned when rotated, times
// the factors along the page's axes).
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>

#include "tiff/PdfOptions.h"

namespace {

// Each setter returns *this, so a row chains setters on a default PageLayout and reads .layout at
// the end.
struct LayoutOf {
    PageLayout layout;

    LayoutOf& Custom(double width, double height)
    {
        layout.customSize = true;
        layout.customWidth = width;
        layout.customHeight = height;
        return *this;
    }
    LayoutOf& Constrained(bool widthGiven, bool heightGiven)
    {
        layout.constrainProportions = true;
        layout.widthGiven = widthGiven;
        layout.heightGiven = heightGiven;
        return *this;
    }
    // In the rows, unit 0 is read as pixels per inch and 1 as pixels per centimetre. For example,
    // Forced(100, 1) on a 254 ppi image gives factor 1.
    LayoutOf& Forced(float resolution, uint32_t unit)
    {
        layout.forceResolution = true;
        layout.resolution = resolution;
        layout.resolutionUnit = unit;
        return *this;
    }
    LayoutOf& AutoScale(bool fit, bool shrink, bool toPrintableArea = false)
    {
        layout.autoScale = true;
        layout.fitToPage = fit;
        layout.shrinkToFit = shrink;
        layout.scaleToPrintableArea = toPrintableArea;
        return *this;
    }
    LayoutOf& AutoRotate()
    {
        layout.autoRotate = true;
        return *this;
    }
    LayoutOf& At(uint32_t position)
    {
        layout.imagePosition = position;
        return *this;
    }
    // Arguments go left, bottom, right, top. A zero right makes the whole page the area. A zero
    // top alone makes a fit to the printable area use the page as it lies, as 843/200 = 4.215 in
    // the last row shows.
    LayoutOf& Printable(double left, double bottom, double right, double top)
    {
        layout.printableLeft = left;
        layout.printableBottom = bottom;
        layout.printableRight = right;
        layout.printableTop = top;
        return *this;
    }
};

struct Image {
    uint32_t width, height, xResolution, yResolution;
    bool landscape;
};

// scaleX and scaleY run along the page's axes. The footprint is the size drawn on the page.
struct Expected {
    int32_t rotation;
    double pageWidth, pageHeight, offsetX, offsetY, scaleX, scaleY;
    double footprintWidth, footprintHeight;
};

struct Row {
    const char* name;
    PageLayout layout;
    Image image;
    Expected expected;
};

// Footprint rebuilds the drawn size: the natural size in points (pixels / ppi × 72), turned when
// rotated, times the factors.
std::pair<double, double> Footprint(const CslPdfOptions& options, const Image& image)
{
    // A resolution of 0 counts as 72 ppi, matching the rows' expectation for files without one.
    double width = image.width / (image.xResolution ? image.xResolution : 72.0) * 72;
    double height = image.height / (image.yResolution ? image.yResolution : 72.0) * 72;
    // The swap comes first because the factors apply along the page's axes, after the turn.
    if (options.rotation == 90)
        std::swap(width, height);
    return {width * options.scaleX, height * options.scaleY};
}

// The default layout: A4 of 595 x 843 points, printable area 570.9 x 818 from (12.1, 12).
const double fitA4 = 595.0 / 600;
// A double 1.02 differs from 204.0f/200.0f by about 2e-8. That is beyond the 1e-9 tolerance on the
// factors, so the constants are computed in float.
const double faxAlongWidth = 204.0f / 200.0f;   // the forced factors in single precision
// The fax is 1728 × 1143 pixels at 204 × 98 ppi. Forced to 200 ppi it draws 622.08 × 411.48, yet a
// landscape job turns it. At its own resolution it is 609.9 × 839.8 points, which is portrait.
// Once turned, 0.49 becomes the x factor.
const double faxAlongHeight = 98.0f / 200.0f;

// Corner offsets are ±(area extent − image extent)/2 from the centre. Top right in 571 × 818 gives
// (571 − 400)/2 = 85.5 and (818 − 600)/2 = 109. The default 570.9 width gives 85.45. A landscape
// page swaps the area, so 109 falls across. Custom 300 × 100 on 400 × 600 gives factors 0.75 and
// 1/6.
const Row rows[] = {
    {"original size is the natural size", LayoutOf{}.layout, {400, 600, 72, 72, false},
     {0, 595, 843, 0, 0, 1, 1, 400, 600}},
    {"the resolution gives the natural size, bottom left", LayoutOf{}.At(0).layout,
     {1200, 1800, 300, 300, false}, {0, 595, 843, -141.45, -193, 1, 1, 288, 432}},
    {"a file without resolution counts as 72 ppi, top left", LayoutOf{}.At(1).layout,
     {400, 600, 0, 0, false}, {0, 595, 843, -85.45, 109, 1, 1, 400, 600}},
    {"top right in a 571 x 818 area", LayoutOf{}.At(2).Printable(12, 12, 583, 830).layout,
     {400, 600, 72, 72, false}, {0, 595, 843, 85.5, 109, 1, 1, 400, 600}},
    {"bottom right", LayoutOf{}.At(3).Printable(12, 12, 583, 830).layout,
     {400, 600, 72, 72, false}, {0, 595, 843, 85.5, -109, 1, 1, 400, 600}},
    {"an unknown position is the centre", LayoutOf{}.At(9).Printable(12, 12, 583, 830).layout,
     {400, 600, 72, 72, false}, {0, 595, 843, 0, 0, 1, 1, 400, 600}},

    {"landscape turns the page and a portrait image", LayoutOf{}.At(2).layout,
     {400, 600, 72, 72, true}, {90, 843, 595, 109, 85.45, 1, 1, 600, 400}},
    {"landscape leaves a landscape image", LayoutOf{}.layout, {600, 400, 72, 72, true},
     {0, 843, 595, 0, 0, 1, 1, 600, 400}},
    {"a square image counts as portrait", LayoutOf{}.layout, {500, 500, 72, 72, true},
     {90, 843, 595, 0, 0, 1, 1, 500, 500}},
    {"auto-rotate turns a landscape image on a portrait page", LayoutOf{}.AutoRotate().layout,
     {600, 400, 72, 72, false}, {90, 595, 843, 0, 0, 1, 1, 400, 600}},
    {"auto-rotate leaves a matching image", LayoutOf{}.AutoRotate().layout,
     {400, 600, 72, 72, false}, {0, 595, 843, 0, 0, 1, 1, 400, 600}},

    {"custom size", LayoutOf{}.Custom(200, 300).layout, {400, 600, 72, 72, false},
     {0, 595, 843, 0, 0, 0.5, 0.5, 200, 300}},
    {"custom size without proportions, bottom left", LayoutOf{}.Custom(300, 100).At(0).layout,
     {400, 600, 72, 72, false}, {0, 595, 843, -135.45, -359, 0.75, 1.0 / 6, 300, 100}},
    {"auto-rotate turns the custom factors with the image",
     LayoutOf{}.Custom(300, 100).AutoRotate().layout, {400, 600, 72, 72, false},
     {90, 595, 843, 0, 0, 1.0 / 6, 0.75, 100, 300}},
    {"auto-rotate undoes the landscape turn", LayoutOf{}.Custom(100, 300).AutoRotate().layout,
     {400, 600, 72, 72, true}, {0, 843, 595, 0, 0, 0.75, 1.0 / 6, 300, 100}},
    {"constrained by the width", LayoutOf{}.Custom(200, 999).Constrained(true, false).layout,
     {400, 600, 72, 72, false}, {0, 595, 843, 0, 0, 0.5, 0.5, 200, 300}},
    {"constrained by the height", LayoutOf{}.Custom(999, 300).Constrained(false, true).layout,
     {400, 600, 72, 72, false}, {0, 595, 843, 0, 0, 0.5, 0.5, 200, 300}},
    {"constrained with neither given keeps the size",
     LayoutOf{}.Custom(200, 300).Constrained(false, false).layout, {400, 600, 72, 72, false},
     {0, 595, 843, 0, 0, 1, 1, 400, 600}},
    {"a zero custom height takes the width's factor", LayoutOf{}.Custom(200, 0).layout,
     {400, 600, 72, 72, false}, {0, 595, 843, 0, 0, 0.5, 0.5, 200, 300}},

    {"forced resolution, bottom left", LayoutOf{}.Forced(144, 0).At(0).layout,
     {400, 600, 72, 72, false}, {0, 595, 843, -185.45, -259, 0.5, 0.5, 200, 300}},
    {"a forced resolution of 0 is 72 ppi", LayoutOf{}.Forced(0, 0).layout,
     {1200, 1800, 300, 300, false},
     {0, 595, 843, 0, 0, 300.0f / 72.0f, 300.0f / 72.0f, 1200, 1800}},
    {"a centimetre resolution that rounds to 0 is 72 ppi", LayoutOf{}.Forced(0.00001f, 1).layout,
     {144, 144, 144, 144, false}, {0, 595, 843, 0, 0, 2, 2, 144, 144}},
    {"100 pixels per centimetre is 254 ppi", LayoutOf{}.Forced(100, 1).layout,
     {254, 508, 254, 254, false}, {0, 595, 843, 0, 0, 1, 1, 72, 144}},
    {"a fine fax on a landscape page takes its factors turned", LayoutOf{}.Forced(200, 0).layout,
     {1728, 1143, 204, 98, true},
     {90, 843, 595, 0, 0, faxAlongHeight, faxAlongWidth, 411.48, 622.08}},
    {"a fine fax turned by auto-rotate", LayoutOf{}.Forced(200, 0).AutoRotate().layout,
     {1728, 1143, 204, 98, false},
     {90, 595, 843, 0, 0, faxAlongHeight, faxAlongWidth, 411.48, 622.08}},
    {"a fine fax on a portrait page", LayoutOf{}.Forced(200, 0).layout,
     {1728, 1143, 204, 98, false},
     {0, 595, 843, 0, 0, faxAlongWidth, faxAlongHeight, 622.08, 411.48}},

    {"fit reduces a large image", LayoutOf{}.AutoScale(true, false).layout,
     {1190, 1686, 72, 72, false}, {0, 595, 843, 0, 0, 0.5, 0.5, 595, 843}},
    {"fit enlarges a small image", LayoutOf{}.AutoScale(true, false).layout,
     {100, 100, 72, 72, false}, {0, 595, 843, 0, 0, 5.95, 5.95, 595, 595}},
    {"shrink leaves a small image", LayoutOf{}.AutoScale(false, true).layout,
     {100, 100, 72, 72, false}, {0, 595, 843, 0, 0, 1, 1, 100, 100}},
    {"shrink reduces a large image", LayoutOf{}.AutoScale(false, true).layout,
     {1190, 1686, 72, 72, false}, {0, 595, 843, 0, 0, 0.5, 0.5, 595, 843}},
    {"fit to the printable area", LayoutOf{}.AutoScale(true, false, true).layout,
     {100, 100, 72, 72, false}, {0, 595, 843, 0, 0, 5.709, 5.709, 570.9, 570.9}},
    {"auto scale with neither fit nor shrink", LayoutOf{}.AutoScale(false, false).layout,
     {1190, 1686, 72, 72, false}, {0, 595, 843, 0, 0, 1, 1, 1190, 1686}},
    {"fit happens before auto-rotate turns the image",
     LayoutOf{}.AutoScale(true, false).AutoRotate().layout, {600, 400, 72, 72, false},
     {90, 595, 843, 0, 0, fitA4, fitA4, 400 * fitA4, 595}},

    {"no printable area: the page is the area", LayoutOf{}.Printable(0, 0, 0, 0).At(2).layout,
     {400, 600, 72, 72, false}, {0, 595, 843, 97.5, 121.5, 1, 1, 400, 600}},
    {"no printable area on a landscape page", LayoutOf{}.Printable(12, 12, 0, 830).At(2).layout,
     {400, 600, 72, 72, true}, {90, 843, 595, 121.5, 97.5, 1, 1, 600, 400}},
    {"no printable top: fit to the landscape page as it lies",
     LayoutOf{}.Printable(12, 12, 583, 0).AutoScale(true, false, true).layout,
     {200, 100, 72, 72, true}, {0, 843, 595, 0, 0, 4.215, 4.215, 843, 421.5}},
};

class PdfOptionsTable : public testing::TestWithParam<Row> {};

TEST_P(PdfOptionsTable, PlacesTheImage)
{
    const Row& row = GetParam();
    const CslPdfOptions options =
        ComputePdfOptions(row.layout, row.image.width, row.image.height, row.image.xResolution,
                          row.image.yResolution, row.image.landscape);
    const Expected& e = row.expected;
    EXPECT_EQ(options.rotation, e.rotation);
    // No row expects filler to be anything but 0.
    EXPECT_EQ(options.filler, 0);
    // Page sizes are compared to within a few ULPs, because every row expects them exactly.
    EXPECT_DOUBLE_EQ(options.pageWidth, e.pageWidth);
    EXPECT_DOUBLE_EQ(options.pageHeight, e.pageHeight);
    EXPECT_NEAR(options.offsetX, e.offsetX, 1e-9);
    EXPECT_NEAR(options.offsetY, e.offsetY, 1e-9);
    EXPECT_NEAR(options.scaleX, e.scaleX, 1e-9);
    EXPECT_NEAR(options.scaleY, e.scaleY, 1e-9);
    const auto footprint = Footprint(options, row.image);
    // The footprint gets a 0.01-point tolerance because it multiplies the natural size by factors,
    // some of them computed in single precision.
    EXPECT_NEAR(footprint.first, e.footprintWidth, 0.01);
    EXPECT_NEAR(footprint.second, e.footprintHeight, 0.01);
}

std::string RowName(const testing::TestParamInfo<Row>& info)
{
    std::string name;
    // The name characters are mapped the same way as in ImagePageTest.
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Rows, PdfOptionsTable, testing::ValuesIn(rows), RowName);

}  // namespace
