// Where the image lands on a rendered page, for PDF (MuPDF) and PostScript (Ghostscript): its
// footprint, and which side its top lies on.
#include "tests/csl/CslDriver.h"
#include "tests/csl/ExternalTools.h"
#include "tests/csl/TiffFixture.h"

#include <cctype>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

using namespace csltest;

// Which side of the rendered footprint the grey band lies on. Clipped skips that check, because an
// image filling the page has no edge to probe.
enum class Top { Up, Left, Clipped };

// One placement holds the options given to both converters, the expected bounding box of ink and
// where the image's top should appear. Centred, a 40 × 20 image on a 200 × 100 page spans x 80 to
// 120 and y 40 to 60.
struct LandingCase {
    const char* name;
    CslPdfOptions options;
    int x0, y0, x1, y1;  // page pixels at 72 dpi, top-left origin, end exclusive
    Top top;
};

// The image: 40 x 20 pixels at 72 ppi, black with a grey band over its top quarter.
const LandingCase kLandings[] = {
    {"centred", Placement(200, 100), 80, 40, 120, 60, Top::Up},
    {"factors and offsets", Placement(200, 100, 0, 2, 1.5, 10, 5), 70, 30, 150, 60, Top::Up},
    {"quarter turn counter-clockwise", Placement(200, 100, 90), 90, 30, 110, 70, Top::Left},
    {"quarter turn, factors along the page", Placement(200, 100, 90, 2, 0.5, -20, 0), 60, 40, 100, 60, Top::Left},
    {"larger than the page", Placement(200, 100, 0, 10, 10), 0, 0, 200, 100, Top::Clipped},
    {"pushed off the right edge", Placement(200, 100, 0, 1, 1, 90, 0), 170, 40, 200, 60, Top::Up},
};

struct Box {
    // The box starts inverted, so a page with no ink keeps x1 = −1, which ExpectLanding checks
    // before probing.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

// A pixel whose first channel is below 200 counts as ink, which takes in both the black body and
// the grey band. Only channel 0 is read.
Box InkBox(const Raster& page)
{
    Box box;
    for (uint32_t y = 0; y < page.height; ++y)
        for (uint32_t x = 0; x < page.width; ++x)
            if (page.At(x, y, 0) < 200) {
                box.x0 = std::min(box.x0, int(x));
                box.y0 = std::min(box.y0, int(y));
                box.x1 = std::max(box.x1, int(x) + 1);
                box.y1 = std::max(box.y1, int(y) + 1);
            }
    return box;
}

void ExpectLanding(const Raster& page, const LandingCase& c, const char* renderer)
{
    const Box box = InkBox(page);
    EXPECT_EQ(box.x0, c.x0) << renderer << ": " << c.name;
    EXPECT_EQ(box.y0, c.y0) << renderer << ": " << c.name;
    EXPECT_EQ(box.x1, c.x1) << renderer << ": " << c.name;
    EXPECT_EQ(box.y1, c.y1) << renderer << ": " << c.name;
    if (c.top == Top::Clipped || box.x1 < 0) return;
    // Probe just inside the footprint's top edge and its left edge.
    const int midX = (box.x0 + box.x1) / 2, midY = (box.y0 + box.y1) / 2;
    const bool greyAtTop = page.At(uint32_t(midX), uint32_t(box.y0), 0) > 60;
    const bool greyAtLeft = page.At(uint32_t(box.x0), uint32_t(midY), 0) > 60;
    EXPECT_EQ(greyAtTop, c.top == Top::Up) << renderer << ": " << c.name;
    EXPECT_EQ(greyAtLeft, c.top == Top::Left) << renderer << ": " << c.name;
}

class Landing : public testing::TestWithParam<LandingCase> {};

// Both files are rendered at 72 dpi, one pixel per point, so the ink box compares directly with
// the table's page coordinates.
TEST_P(Landing, PdfAndPostScriptPlaceTheImageAlike)
{
    const LandingCase& c = GetParam();
    TempDir dir;
    FixtureSpec fixture;
    fixture.width = 40;
    fixture.height = 20;
    fixture.topBand = true;
    const std::string tiff = dir.File("band.tif");
    WriteFixture(tiff, fixture);

    const std::string pdf = dir.File("out.pdf"), ps = dir.File("out.ps");
    ASSERT_EQ(ConvertImage(tiff, 1, pdf, CSL_FILE_PDF, false, c.options), 0);
    ASSERT_EQ(ConvertImage(tiff, 1, ps, CSL_FILE_POSTSCRIPT, false, c.options), 0);
    const auto sizes = PdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_DOUBLE_EQ(sizes[0].width, c.options.pageWidth);
    EXPECT_DOUBLE_EQ(sizes[0].height, c.options.pageHeight);
    ExpectLanding(RenderPdfPage(pdf, 1, 72, "rgb"), c, "MuPDF");
    ExpectLanding(RenderWithGhostscript(ps, 1, 72), c, "Ghostscript");
}

INSTANTIATE_TEST_SUITE_P(Csl, Landing, testing::ValuesIn(kLandings), [](const testing::TestParamInfo<LandingCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

}  // namespace
