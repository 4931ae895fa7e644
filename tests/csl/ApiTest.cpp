// The C API's contract with the filter: negative results for every misuse, image numbers from 1,
// resolution as whole pixels per inch, and placement records refused when they place nothing.
#include "tests/csl/CslDriver.h"
#include "tests/csl/TiffFixture.h"

#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

using namespace csltest;

// Creates a process on construction and destroys it through its address when the scope ends, so
// each block below starts with a fresh handle.
struct Handle {
    CslProcess process = _CSL_createProcessADT(1, 7, 4);
    ~Handle() { CSL_destroyProcessADT(&process); }
};

// A 30 x 20 fixture with the given resolution and unit, written as in.tif in the folder.
std::string MakeInput(const TempDir& dir, float ppi, uint16_t unit, int pages = 1)
{
    FixtureSpec fixture;
    fixture.width = 30;
    fixture.height = 20;
    fixture.ppiX = fixture.ppiY = ppi;
    fixture.resolutionUnit = unit;
    fixture.pages = pages;
    const std::string path = dir.File("in.tif");
    WriteFixture(path, fixture);
    return path;
}

TEST(Api, MisuseGivesNegativeResults)
{
    TempDir dir;
    const std::string input = MakeInput(dir, 300, RESUNIT_INCH);
    const std::string output = dir.File("out.pdf");
    CslPdfOptions options = Placement(100, 100);

    EXPECT_LT(CSL_doProcess(nullptr), 0);
    EXPECT_LT(CSL_getNumberOfImagesIn(nullptr), 0);
    EXPECT_LT(CSL_destroyProcessADT(nullptr), 0);
    {
        Handle h;  // nothing named yet
        EXPECT_LT(CSL_getNumberOfImagesIn(h.process), 0);
        EXPECT_LT(CSL_setImageToExtract(h.process, 1), 0);
        EXPECT_LT(CSL_doProcess(h.process), 0);
        EXPECT_LT(CSL_setFileNameIn(h.process, nullptr, CSL_FILE_TIFF, 0, 0, 0, 0, 0, 0), 0);
        // A PDF is not accepted as the input type, even for an existing TIFF.
        EXPECT_LT(CSL_setFileNameIn(h.process, input.c_str(), CSL_FILE_PDF, 0, 0, 0, 0, 0, 0), 0);
        EXPECT_LT(CSL_setFileNameOut(h.process, output.c_str(), 7, 1), 0);
        EXPECT_LT(CSL_setFileNameOut(h.process, "", CSL_FILE_PDF, 1), 0);
        EXPECT_LT(CSL_setCompressionType(h.process, 1), 0);
        EXPECT_LT(CSL_setPdfOptions(h.process, nullptr), 0);
        // Setting the scale to zero turns an otherwise accepted placement into one that places
        // nothing, which must be refused.
        options.scaleX = 0;
        EXPECT_LT(CSL_setPdfOptions(h.process, &options), 0);
    }
    {
        Handle h;  // an input but no output
        ASSERT_EQ(CSL_setFileNameIn(h.process, input.c_str(), CSL_FILE_TIFF, 0, 0, 0, 0, 0, 0), 0);
        // Image numbers start at 1 and this input has one image, so 0 and 2 both lie outside the
        // range.
        EXPECT_LT(CSL_setImageToExtract(h.process, 0), 0);
        EXPECT_LT(CSL_setImageToExtract(h.process, 2), 0);
        EXPECT_LT(CSL_doProcess(h.process), 0);
    }
    {
        // Naming an output in a missing folder is accepted; the failure only shows when doProcess
        // writes it.
        Handle h;  // an output in a folder that does not exist
        ASSERT_EQ(CSL_setFileNameIn(h.process, input.c_str(), CSL_FILE_TIFF, 0, 0, 0, 0, 0, 0), 0);
        const std::string nowhere = dir.File("missing/out.pdf");
        ASSERT_EQ(CSL_setFileNameOut(h.process, nowhere.c_str(), CSL_FILE_PDF, 1), 0);
        EXPECT_LT(CSL_doProcess(h.process), 0);
    }
}

TEST(Api, ReportsSizeCountAndResolution)
{
    const struct {
        float ppi;
        uint16_t unit;
        uint32_t expected;
    } cases[] = {{300, RESUNIT_INCH, 300}, {118.11f, RESUNIT_CENTIMETER, 300}, {72, RESUNIT_NONE, 0}, {0, RESUNIT_INCH, 0}};
    for (const auto& c : cases) {
        TempDir dir;
        const std::string input = MakeInput(dir, c.ppi, c.unit, 3);
        Handle h;
        ASSERT_EQ(CSL_setFileNameIn(h.process, input.c_str(), CSL_FILE_TIFF, 0, 0, 0, 0, 0, 0), 0);
        // Starting values that differ from the expected ones show that the call really writes
        // every output.
        uint32_t height = 0, width = 0, bits = 0, samples = 0, photometric = 9;
        ASSERT_EQ(CSL_getImageInfoIn(h.process, &height, &width, &bits, &samples, &photometric), 0);
        EXPECT_EQ(height, 20u);
        EXPECT_EQ(width, 30u);
        EXPECT_EQ(bits, 8u);
        EXPECT_EQ(samples, 1u);
        EXPECT_EQ(photometric, 1u);
        EXPECT_EQ(CSL_getNumberOfImagesIn(h.process), 3);
        // Selecting the last of three images checks that the resolution is read for the chosen
        // image.
        ASSERT_EQ(CSL_setImageToExtract(h.process, 3), 0);
        uint32_t x = 1, y = 1;
        ASSERT_EQ(CSL_getImageResolution(h.process, &x, &y), 0);
        EXPECT_EQ(x, c.expected) << c.ppi << "/" << c.unit;
        EXPECT_EQ(y, c.expected) << c.ppi << "/" << c.unit;
        // Zero for both resolutions is accepted.
        EXPECT_EQ(CSL_setImageResolution(h.process, 0, 0), 0);
    }
}

}  // namespace
