// The preflight of placed images: resolution on the page and what the page cuts off, from the
// placement record; and the settings that ask for it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tiff/PdfOptions.h"
#include "tiff/Preflight.h"

namespace {

struct Row {
    const char* name;
    PageLayout layout;
    uint32_t width, height, xResolution, yResolution;
    bool landscape;
    // Findings are listed in the order they are reported. An empty list means the image passes.
    std::vector<const char*> findings;
};

PageLayout Fit()
{
    PageLayout layout;
    layout.autoScale = true;
    layout.fitToPage = true;
    return layout;
}

PageLayout Forced(float resolution)
{
    PageLayout layout;
    layout.forceResolution = true;
    layout.resolution = resolution;
    return layout;
}

// 2479 × 3512 at 300 ppi is 594.96 × 842.88 points, larger than the 570.9 × 818 area. Top right
// therefore gives offsets of −12.03 and −12.44. The image's left edge lands 12.0 points (4.2 mm)
// past the page and its bottom 12.4 points (4.4 mm).
PageLayout TopRight()
{
    PageLayout layout;
    layout.imagePosition = 2;
    return layout;
}

// The default layout is A4 of 595 x 843 points, its printable area 570.9 x 818.
const Row rows[] = {
    {"a 72 ppi photo fitted to A4 warns", Fit(), 640, 480, 72, 72, false,
     {"photo.tif, image 2: 77 ppi on the page, below the minimum of 150 ppi"}},
    {"a 300 ppi scan at its own size passes", PageLayout{}, 2480, 3500, 300, 300, false, {}},
    {"a file without resolution is printed at 72 ppi", PageLayout{}, 400, 600, 0, 0, false,
     {"photo.tif, image 2: 72 ppi on the page, below the minimum of 150 ppi"}},
    {"the coarser axis counts", PageLayout{}, 1728, 1143, 204, 98, false,
     {"photo.tif, image 2: 98 ppi on the page, below the minimum of 150 ppi",
      "photo.tif, image 2: cut off by the page: 2.6 mm at the left, 2.6 mm at the right"}},
    {"a fax forced to 300 ppi, turned on a landscape page, passes", Forced(300), 1728, 1143, 204, 98, true, {}},
    {"a fax forced to 200 ppi, turned on a landscape page, is too long for it", Forced(200), 1728, 1143, 204, 98, true,
     {"photo.tif, image 2: cut off by the page: 4.8 mm at the top, 4.8 mm at the bottom"}},
    {"a forced resolution below the minimum warns", Forced(100), 2480, 3500, 300, 300, false,
     {"photo.tif, image 2: 100 ppi on the page, below the minimum of 150 ppi",
      "photo.tif, image 2: cut off by the page: 210.0 mm at the left, 210.0 mm at the right, 295.8 mm at the top, "
      "295.8 mm at the bottom"}},
    {"an oversize image centred is cut on every side", PageLayout{}, 1000, 1000, 72, 72, false,
     {"photo.tif, image 2: 72 ppi on the page, below the minimum of 150 ppi",
      "photo.tif, image 2: cut off by the page: 71.4 mm at the left, 71.4 mm at the right, 27.7 mm at the top, "
      "27.7 mm at the bottom"}},
    // Aligned to the top right of a printable area smaller than itself, it sticks out at the other sides.
    {"top right of the printable area pushes a page-sized image off", TopRight(), 2479, 3512, 300, 300, false,
     {"photo.tif, image 2: cut off by the page: 4.2 mm at the left, 4.4 mm at the bottom"}},
    {"an image that just fits is not cut", Fit(), 3000, 4000, 300, 300, false, {}},
};

class PreflightTable : public testing::TestWithParam<Row> {};

TEST_P(PreflightTable, FindsWhatIsWrong)
{
    const Row& row = GetParam();
    const CslPdfOptions options =
        ComputePdfOptions(row.layout, row.width, row.height, row.xResolution, row.yResolution, row.landscape);
    std::vector<std::string> findings;
    // The minimum is 150 ppi, and "photo.tif" and 2 are the file and image number that the
    // messages name. The fax row reports the lower 98 ppi. Its 609.9-point width overhangs 595 by
    // 7.4 points, 2.6 mm a side.
    for (const wxString& finding : PreflightFindings(
             MeasurePlacement(options, row.width, row.height, row.xResolution, row.yResolution), 150, "photo.tif", 2))
        findings.push_back(finding.ToStdString());
    EXPECT_EQ(findings, std::vector<std::string>(row.findings.begin(), row.findings.end()));
}

INSTANTIATE_TEST_SUITE_P(Rows, PreflightTable, testing::ValuesIn(rows), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// Only a minimum that reads as a number of 0 or more enables the preflight. Strict is true only
// for "1", and only when enabled. A report name survives only as a plain name without a path or
// "..". When disabled, the report name is empty.
TEST(Preflight, IsAskedForByANumberAndReportsOnlyIntoTheOutputFolder)
{
    const struct {
        const char *minimum, *strict, *report;
        bool enabled;
        double expectedMinimum;
        bool expectedStrict;
        const char* expectedReport;
    } cases[] = {
        {"", "1", "r.txt", false, 0, false, ""},
        {"abc", "0", "r.txt", false, 0, false, ""},
        {"-1", "0", "r.txt", false, 0, false, ""},
        {"150", "0", ".fetchbin-preflight.txt", true, 150, false, ".fetchbin-preflight.txt"},
        {"0", "1", "r.txt", true, 0, true, "r.txt"},
        {"72.5", "true", "../r.txt", true, 72.5, false, ""},
        {"150", "1", "/tmp/r.txt", true, 150, true, ""},
        {"150", "1", "..", true, 150, true, ""},
    };
    for (const auto& c : cases) {
        const PreflightRequest request = ReadPreflightRequest(c.minimum, c.strict, c.report);
        // Each expectation streams the input that produced it, so a failure names the case.
        EXPECT_EQ(request.enabled, c.enabled) << c.minimum;
        EXPECT_EQ(request.minimumResolution, c.expectedMinimum) << c.minimum;
        EXPECT_EQ(request.strict, c.expectedStrict) << c.minimum;
        EXPECT_EQ(request.reportName, c.expectedReport) << c.report;
    }
}

}  // namespace
