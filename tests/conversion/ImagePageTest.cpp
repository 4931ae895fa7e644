// Pages made from the images: each image's own size, or the smallest of the sample server's
// papers that holds it. Checked on the placement record the page leads to.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>

#include "tiff/ImagePage.h"
#include "tiff/PdfOptions.h"

namespace {

// Builds one paper in points. The four margins differ so that a turned area shows which side went
// where.
SheetInfoEntry Paper(const char* name, double width, double height)
{
    SheetInfoEntry paper;
    paper.PaperName = name;
    paper.Width = width;
    paper.Height = height;
    // Margins of 12, 14, 16 and 18 points, so a turned area shows which side went where.
    paper.Left = 12;
    paper.Top = 14;
    // Right and Bottom are coordinates, not margins, so the printable area is width − 28 by height
    // − 32. A5's 420 × 595 gives the 392 × 563 that the A5 rows expect.
    paper.Right = width - 16;
    paper.Bottom = height - 18;
    return paper;
}

// The papers of samples/server.xml.
std::vector<SheetInfoEntry> SamplePapers()
{
    // The list is not in size order. A5 is the smallest, and A3 (842 × 1191) is wider than Tabloid
    // (792 × 1224), which is taller. The oversize rows end on A3, not on Tabloid.
    return {Paper("A4", 595, 842),     Paper("A3", 842, 1191),    Paper("A5", 420, 595),
            Paper("Letter", 612, 792), Paper("Legal", 612, 1008), Paper("Tabloid", 792, 1224)};
}

PageLayout Layout(PageChoice choice)
{
    PageLayout layout;
    layout.pageChoice = choice;
    layout.papers = SamplePapers();
    return layout;
}

// Each helper takes the layout by value and returns a changed copy, so helpers nest, as in
// Custom(bestFit, 800, 1100).
PageLayout Forced(PageLayout layout, float resolution)
{
    layout.forceResolution = true;
    layout.resolution = resolution;
    return layout;
}

PageLayout Custom(PageLayout layout, double width, double height)
{
    layout.customSize = true;
    layout.customWidth = width;
    layout.customHeight = height;
    return layout;
}

PageLayout Fit(PageLayout layout)
{
    layout.autoScale = true;
    layout.fitToPage = true;
    return layout;
}

PageLayout AtTopRight(PageLayout layout)
{
    // Position 2 is the top right, as the A3 row's negative offsets show.
    layout.imagePosition = 2;
    return layout;
}

// A row of 0 in scale skips the factor check. The custom-size rows use it because their two axes
// get different factors.
struct Row {
    const char* name;
    PageLayout layout;
    uint32_t width, height, xResolution, yResolution;
    bool landscape;
    // The page as it lies, the printable area's size, the factors and the offsets.
    double pageWidth, pageHeight, areaWidth, areaHeight, scale, offsetX, offsetY;
    int rotation;
};

const PageLayout image = Layout(PageChoice::SameAsImage);
const PageLayout bestFit = Layout(PageChoice::BestFitPaper);
// 6000 × 8000 pixels at 300 ppi are 1440 × 1920 points. On A3 the width ratio 842/1440 ≈ 0.585 is
// below 1191/1920 ≈ 0.620, so it sets the factor. That factor is taken against the paper, not its
// 814-wide area.
const double oversizeFactor = 842.0 / 1440;  // 1440 x 1920 points on A3

// Sizes follow pixels / ppi × 72. For example, 2480 × 3508 at 300 ppi is 595.2 × 841.92 points.
// Forcing 150 ppi doubles that to 1190.4 × 1683.84, with factor 300/150 = 2. Fit on a 100-point
// image gives A5's 420/100 = 4.2.
const Row rows[] = {
    {"a Letter scan is a Letter page", image, 2550, 3300, 300, 300, false, 612, 792, 612, 792, 1, 0, 0, 0},
    {"an A4 scan is an A4 page", image, 2480, 3508, 300, 300, false, 595.2, 841.92, 595.2, 841.92, 1, 0, 0, 0},
    {"an A3 scan is an A3 page", image, 3508, 4961, 300, 300, false, 841.92, 1190.64, 841.92, 1190.64, 1, 0, 0, 0},
    {"a landscape scan is a landscape page", image, 3300, 2550, 300, 300, false, 792, 612, 792, 612, 1, 0, 0, 0},
    {"landscape does not turn the image's own page", image, 2550, 3300, 300, 300, true, 612, 792, 612, 792, 1, 0, 0, 0},
    {"no resolution counts as 72 ppi", image, 300, 200, 0, 0, false, 300, 200, 300, 200, 1, 0, 0, 0},
    {"a forced resolution sizes the page", Forced(image, 150), 2480, 3508, 300, 300, false, 1190.4, 1683.84, 1190.4,
     1683.84, 2, 0, 0, 0},
    {"a custom size is the page", Custom(image, 200, 100), 2480, 3508, 300, 300, false, 200, 100, 200, 100, 0, 0, 0, 0},
    {"fit to an image's own page leaves it as it is", Fit(image), 2550, 3300, 300, 300, false, 612, 792, 612, 792, 1,
     0, 0, 0},

    {"an A5 scan is best on A5", bestFit, 1748, 2480, 300, 300, false, 420, 595, 392, 563, 1, 0, 0, 0},
    {"a Letter scan is best on Letter", bestFit, 2550, 3300, 300, 300, false, 612, 792, 584, 760, 1, 0, 0, 0},
    {"an A3 scan is best on A3", AtTopRight(bestFit), 3508, 4961, 300, 300, false, 842, 1191, 814, 1159, 1, -13.96,
     -15.82, 0},
    {"a landscape A4 scan lies on a turned A4 page", bestFit, 3508, 2480, 300, 300, false, 842, 595, 810, 567, 1, 0, 0,
     0},
    {"a landscape scan in a landscape job", bestFit, 3508, 2480, 300, 300, true, 842, 595, 810, 567, 1, 0, 0, 0},
    {"a portrait scan in a landscape job keeps a portrait page", bestFit, 2480, 3508, 300, 300, true, 595, 842, 567,
     810, 1, 0, 0, 0},
    {"a small image takes the smallest paper", bestFit, 100, 100, 72, 72, false, 420, 595, 392, 563, 1, 0, 0, 0},
    {"a tall strip fits only Legal's length", bestFit, 600, 3900, 300, 300, false, 612, 1008, 584, 976, 1, 0, 0, 0},
    {"the custom size chooses the paper", Custom(bestFit, 800, 1100), 100, 100, 72, 72, false, 842, 1191, 814, 1159, 0,
     0, 0, 0},
    {"an oversize image is fitted to the largest paper", bestFit, 6000, 8000, 300, 300, false, 842, 1191, 814, 1159,
     oversizeFactor, 0, 0, 0},
    {"an oversize landscape image on the largest paper turned", bestFit, 8000, 6000, 300, 300, false, 1191, 842, 1159,
     814, oversizeFactor, 0, 0, 0},
    {"fit enlarges onto the chosen paper", Fit(bestFit), 100, 100, 72, 72, false, 420, 595, 392, 563, 4.2, 0, 0, 0},
};

class ImagePageTable : public testing::TestWithParam<Row> {};

TEST_P(ImagePageTable, GivesEachImageItsPage)
{
    const Row& row = GetParam();
    // PageForImage chooses the page and ComputePdfOptions then places the image on it. Each row
    // checks the result of both steps together.
    const PageLayout page =
        PageForImage(row.layout, row.width, row.height, row.xResolution, row.yResolution, row.landscape);
    const CslPdfOptions options =
        ComputePdfOptions(page, row.width, row.height, row.xResolution, row.yResolution, row.landscape);
    EXPECT_NEAR(options.pageWidth, row.pageWidth, 1e-6);
    EXPECT_NEAR(options.pageHeight, row.pageHeight, 1e-6);
    EXPECT_EQ(options.rotation, row.rotation);
    // A zero printableRight means no printable area was set, as on pages sized to the image. In
    // that case the whole page is the area.
    if (page.printableRight != 0) {
        double width = page.printableRight - page.printableLeft, height = page.printableTop - page.printableBottom;
        // In a landscape job the returned printable area keeps its orientation from before
        // ComputePdfOptions turns the page. Swapping gives it as the page lies, which is how the
        // rows state it.
        if (row.landscape)
            std::swap(width, height);
        EXPECT_NEAR(width, row.areaWidth, 1e-6);
        EXPECT_NEAR(height, row.areaHeight, 1e-6);
    } else {
        EXPECT_NEAR(options.pageWidth, row.areaWidth, 1e-6);
        EXPECT_NEAR(options.pageHeight, row.areaHeight, 1e-6);
    }
    if (row.scale != 0) {
        EXPECT_NEAR(options.scaleX, row.scale, 1e-6);
        EXPECT_NEAR(options.scaleY, row.scale, 1e-6);
    }
    EXPECT_NEAR(options.offsetX, row.offsetX, 1e-6);
    EXPECT_NEAR(options.offsetY, row.offsetY, 1e-6);
}

// gtest names allow only letters, digits and underscores, so every other character becomes '_'.
// The cast keeps isalnum defined for negative chars.
INSTANTIATE_TEST_SUITE_P(Rows, ImagePageTable, testing::ValuesIn(rows), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// A layout that is neither image-sized nor best-fit keeps its own page width. It leaves
// fitOversizeToPage off even for a 5000-pixel image.
TEST(ImagePageTest, APaperLayoutIsLeftAsItIs)
{
    PageLayout layout;
    layout.pageWidth = 612;
    const PageLayout page = PageForImage(layout, 5000, 5000, 300, 300, false);
    EXPECT_EQ(page.pageWidth, 612);
    EXPECT_FALSE(page.fitOversizeToPage);
}

// With an empty paper list, best fit keeps the layout's default 595 × 843 page.
TEST(ImagePageTest, BestFitWithoutPapersKeepsTheLayoutsPage)
{
    PageLayout layout = Layout(PageChoice::BestFitPaper);
    layout.papers.clear();
    const PageLayout page = PageForImage(layout, 5000, 5000, 300, 300, false);
    EXPECT_EQ(page.pageWidth, 595);
    EXPECT_EQ(page.pageHeight, 843);
}

}  // namespace
