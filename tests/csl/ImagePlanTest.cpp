/*
 * Tests csl::PlanImage, which turns an ImageInfo describing a TIFF image into an ImagePlan or a
 * refusal string. The plan holds the route by which the image's data reaches the page, its colour
 * space and bit depths, whether a PNG predictor is used, the sample form, the alpha sample and a
 * reduction note. Info builds a 100 x 50 image from a few fields, and With and Tiled adjust copies
 * of it, so each case states only what differs. Separate tests check the range that
 * ChooseFloatRange sets for float images and the decode array that ColourDecode returns.
 */
#include "platform/csl/ImagePlan.h"

#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

using csl::ColourSpace;
using csl::ImageInfo;
using csl::Route;

// rowsPerStrip is the height divided by the strip count, rounded up: 5 strips give 10 rows each, 1
// strip gives 50.
ImageInfo Info(uint16_t bits, uint16_t samples, uint16_t photometric, uint16_t compression, uint32_t strips = 1)
{
    ImageInfo info;
    info.width = 100;
    info.height = 50;
    info.bitsPerSample = bits;
    info.samplesPerPixel = samples;
    info.photometric = photometric;
    info.compression = compression;
    info.chunkCount = strips;
    info.rowsPerStrip = (50 + strips - 1) / strips;
    // Palette images get 3 x 2^bits zero entries, one red, green and blue value per index; 4 bits
    // gives 48.
    if (photometric == PHOTOMETRIC_PALETTE) info.colorMap.assign(3u << bits, 0);
    return info;
}

// Takes the info by value and returns the changed copy; the lambdas in the tables capture nothing,
// so they convert to this function pointer.
ImageInfo With(ImageInfo info, void (*change)(ImageInfo&))
{
    change(info);
    return info;
}

// 100 x 50 in 32 x 32 tiles: four across, two down.
ImageInfo Tiled(ImageInfo info)
{
    info.tiled = true;
    info.tileWidth = info.tileHeight = 32;
    // chunkCount matches the tile grid: ceil(100/32) = 4 across times ceil(50/32) = 2 down.
    info.chunkCount = 8;
    return info;
}

// One expectation for each plan field that the table test checks.
struct PlanCase {
    const char* name;
    ImageInfo info;
    Route route;
    ColourSpace colourSpace;
    int outputBits;
    bool predictor;
};

// Every copy route in this table is for a single untiled strip; the same compression in several
// strips, or with little-endian 16 bits, old-style LZW or a float predictor, is decoded instead.
// pngPredictor is expected only on decoding routes, and not for the 1-bit G4 or the 3-bit case.
const PlanCase kPlans[] = {
    {"G4 in one strip is copied", Info(1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4), Route::CopyCcitt, ColourSpace::Gray, 1, false},
    {"G4 in several strips is decoded", Info(1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4, 5), Route::DecodeRows, ColourSpace::Gray, 1, false},
    {"JPEG frame of the image's size is copied",
     With(Info(8, 3, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG), [](ImageInfo& i) { i.jpegFit = csl::JpegFit::Whole; }), Route::CopyJpeg,
     ColourSpace::Rgb, 8, false},
    {"JPEG frame of another size is decoded to RGB", Info(8, 3, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG), Route::DecodeRows, ColourSpace::Rgb, 8, true},
    {"JPEG strips or tiles that do not join are placed one by one",
     With(Tiled(Info(8, 3, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG)), [](ImageInfo& i) { i.jpegFit = csl::JpegFit::PerChunk; }),
     Route::PlaceChunks, ColourSpace::Rgb, 8, false},
    {"Deflate tiles with predictor are placed as they stand",
     With(Tiled(Info(8, 3, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE)), [](ImageInfo& i) { i.predictor = 2; }),
     Route::PlaceChunks, ColourSpace::Rgb, 8, false},
    {"LZW palette tiles are placed as they stand", Tiled(Info(4, 1, PHOTOMETRIC_PALETTE, COMPRESSION_LZW)), Route::PlaceChunks,
     ColourSpace::Indexed, 4, false},
    {"little-endian 16-bit tiles are decoded", Tiled(Info(16, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_ADOBE_DEFLATE)),
     Route::DecodeRows, ColourSpace::Gray, 16, true},
    {"uncompressed tiles are decoded and deflated", Tiled(Info(8, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE)), Route::DecodeRows,
     ColourSpace::Rgb, 8, true},
    {"Deflate in several strips is decoded", Info(8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_ADOBE_DEFLATE, 5), Route::DecodeRows,
     ColourSpace::Gray, 8, true},
    {"LZW with predictor is copied", With(Info(8, 3, PHOTOMETRIC_RGB, COMPRESSION_LZW), [](ImageInfo& i) { i.predictor = 2; }),
     Route::CopyLzw, ColourSpace::Rgb, 8, false},
    {"old-style LZW is decoded", With(Info(8, 3, PHOTOMETRIC_RGB, COMPRESSION_LZW), [](ImageInfo& i) { i.lzwOldStyle = true; }),
     Route::DecodeRows, ColourSpace::Rgb, 8, true},
    {"Deflate palette is copied", Info(4, 1, PHOTOMETRIC_PALETTE, COMPRESSION_ADOBE_DEFLATE), Route::CopyFlate, ColourSpace::Indexed, 4, false},
    {"Deflate with a float predictor is decoded", With(Info(8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_ADOBE_DEFLATE), [](ImageInfo& i) { i.predictor = 3; }),
     Route::DecodeRows, ColourSpace::Gray, 8, true},
    {"little-endian 16 bits are decoded", Info(16, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_ADOBE_DEFLATE), Route::DecodeRows, ColourSpace::Gray, 16, true},
    {"big-endian 16 bits are copied", With(Info(16, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_ADOBE_DEFLATE), [](ImageInfo& i) { i.bigEndian = true; }),
     Route::CopyFlate, ColourSpace::Gray, 16, false},
    {"RGBA is decoded for its soft mask", With(Info(8, 4, PHOTOMETRIC_RGB, COMPRESSION_LZW), [](ImageInfo& i) { i.extraSamples = {2}; }),
     Route::DecodeRows, ColourSpace::Rgb, 8, true},
    {"CMYK stays CMYK", Info(8, 4, PHOTOMETRIC_SEPARATED, COMPRESSION_NONE), Route::DecodeRows, ColourSpace::Cmyk, 8, true},
    {"12 bits are widened to 16", Info(12, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), Route::DecodeRows, ColourSpace::Gray, 16, true},
    {"3 bits are widened to 4", Info(3, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), Route::DecodeRows, ColourSpace::Gray, 4, false},
    {"YCbCr without JPEG goes through the RGBA reader", Info(8, 3, PHOTOMETRIC_YCBCR, COMPRESSION_LZW), Route::DecodeRgba, ColourSpace::Rgb, 8, true},
    {"old-style JPEG goes through the RGBA reader", Info(8, 3, PHOTOMETRIC_YCBCR, COMPRESSION_OJPEG), Route::DecodeRgba, ColourSpace::Rgb, 8, true},
};

class PlanTable : public testing::TestWithParam<PlanCase> {};

// Enums are compared as int so that a failure prints their numbers.
TEST_P(PlanTable, ChoosesRouteAndColour)
{
    const PlanCase& c = GetParam();
    csl::ImagePlan plan;
    std::string refusal;
    // A refusal fails the case with its reason and skips the field checks.
    ASSERT_TRUE(csl::PlanImage(c.info, plan, refusal)) << c.name << ": " << refusal;
    EXPECT_EQ(int(plan.route), int(c.route)) << c.name;
    EXPECT_EQ(int(plan.colourSpace), int(c.colourSpace)) << c.name;
    EXPECT_EQ(plan.outputBits, c.outputBits) << c.name;
    EXPECT_EQ(plan.pngPredictor, c.predictor) << c.name;
}

// One test instance for each entry of kPlans.
INSTANTIATE_TEST_SUITE_P(Csl, PlanTable, testing::ValuesIn(kPlans));

// PostScript draws one image a page: what PDF places tile by tile is decoded there.
TEST(ImagePlan, WithoutPlacingChunksTheyAreDecoded)
{
    // Tiled images planned with the fourth argument of PlanImage false.
    const ImageInfo placed[] = {
        With(Tiled(Info(8, 3, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG)), [](ImageInfo& i) { i.jpegFit = csl::JpegFit::PerChunk; }),
        Tiled(Info(8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_LZW)),
    };
    for (const ImageInfo& info : placed) {
        csl::ImagePlan plan;
        std::string refusal;
        // With chunk placement off, both images decode rows and use the predictor.
        ASSERT_TRUE(csl::PlanImage(info, plan, refusal, false)) << refusal;
        EXPECT_EQ(int(plan.route), int(Route::DecodeRows)) << info.compression;
        EXPECT_TRUE(plan.pngPredictor) << info.compression;
    }
    // Strips that join are one stream in either.
    csl::ImagePlan plan;
    std::string refusal;
    // Five JPEG strips marked JpegFit::Whole are still copied as one stream with chunk placement
    // off.
    const ImageInfo joined = With(Info(8, 3, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG, 5), [](ImageInfo& i) { i.jpegFit = csl::JpegFit::Whole; });
    ASSERT_TRUE(csl::PlanImage(joined, plan, refusal, false)) << refusal;
    EXPECT_EQ(int(plan.route), int(Route::CopyJpeg));
}


// Returns a copy with only the sample format changed.
ImageInfo Format(ImageInfo info, uint16_t sampleFormat)
{
    info.sampleFormat = sampleFormat;
    return info;
}

TEST(ImagePlan, RefusesWhatHasNoPageForm)
{
    const struct {
        ImageInfo info;
        const char* refusal;
    } refused[] = {
        {Format(Info(64, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), SAMPLEFORMAT_COMPLEXIEEEFP), "64-bit complex samples have no page form"},
        {Format(Info(32, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), SAMPLEFORMAT_COMPLEXINT), "32-bit complex samples have no page form"},
        {Format(Info(8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), SAMPLEFORMAT_IEEEFP), "8-bit floating-point samples have no page form"},
        {Info(16, 3, PHOTOMETRIC_LOGLUV, COMPRESSION_NONE), "LogLuv image without SGILog compression has no page form"},
        {Format(Info(16, 1, PHOTOMETRIC_PALETTE, COMPRESSION_NONE), SAMPLEFORMAT_INT),
         "palette image without a colour map of unsigned indexes up to 16 bits"},
        {Info(8, 3, PHOTOMETRIC_CIELAB, COMPRESSION_NONE), "photometric interpretation 8 has no page colour space"},
        {With(Info(8, 3, PHOTOMETRIC_SEPARATED, COMPRESSION_NONE), [](ImageInfo& i) { i.inkSet = INKSET_MULTIINK; }),
         "separated image whose inks are not CMYK"},
        {Info(8, 1, PHOTOMETRIC_RGB, COMPRESSION_NONE), "fewer samples than the colour space needs"},
        {With(Info(8, 3, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG), [](ImageInfo& i) { i.planar = PLANARCONFIG_SEPARATE; }),
         "YCbCr image in separate planes"},
        {Info(12, 3, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG), "YCbCr image of 12-bit samples"},
    };
    // The refusal text must match its expected string exactly.
    for (const auto& c : refused) {
        csl::ImagePlan plan;
        std::string refusal;
        EXPECT_FALSE(csl::PlanImage(c.info, plan, refusal)) << c.refusal;
        EXPECT_EQ(refusal, c.refusal);
    }
}

// Every kind a page cannot hold as it is gets the form the rule of kyvcsl.h gives, decoded, and
// a note for the operator.
struct ReducedCase {
    ImageInfo info;
    // The SampleForm the plan must choose for turning the samples into ones a page can hold.
    csl::SampleForm form;
    ColourSpace colourSpace;
    // sampleBits and outputBits differ only in the signed 12-bit case (12 and 16), matching the
    // widening of 12 bits to 16 in the route table.
    int sampleBits;
    int outputBits;
    const char* note;
};

// Float samples of any width come out as 16 bits, and signed integers are shifted to unsigned. The
// 3-bit palette, whose map holds a 65535 entry, becomes 16-bit RGB, while the 16-bit palette with
// an all-zero map becomes 8-bit RGB.
const ReducedCase kReduced[] = {
    {Format(Info(32, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), SAMPLEFORMAT_IEEEFP), csl::SampleForm::Float,
     ColourSpace::Gray, 16, 16, "32-bit floating-point samples reduced to 16 bits"},
    {Format(Info(16, 3, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE), SAMPLEFORMAT_IEEEFP), csl::SampleForm::Float,
     ColourSpace::Rgb, 16, 16, "16-bit floating-point samples turned into 16-bit integers"},
    {Format(Info(64, 4, PHOTOMETRIC_SEPARATED, COMPRESSION_NONE), SAMPLEFORMAT_IEEEFP), csl::SampleForm::Float,
     ColourSpace::Cmyk, 16, 16, "64-bit floating-point samples reduced to 16 bits"},
    {Format(Info(8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_ADOBE_DEFLATE), SAMPLEFORMAT_INT), csl::SampleForm::Shifted,
     ColourSpace::Gray, 8, 8, "signed 8-bit samples shifted to unsigned"},
    {Format(Info(12, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), SAMPLEFORMAT_INT), csl::SampleForm::Shifted,
     ColourSpace::Gray, 12, 16, "signed 12-bit samples shifted to unsigned"},
    {Format(Info(32, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE), SAMPLEFORMAT_INT), csl::SampleForm::Shifted, ColourSpace::Rgb,
     16, 16, "signed 32-bit samples shifted to unsigned and reduced to 16 bits"},
    {Info(24, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_LZW), csl::SampleForm::TopBits, ColourSpace::Gray, 16, 16,
     "24-bit samples reduced to 16 bits"},
    {Info(64, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE), csl::SampleForm::TopBits, ColourSpace::Rgb, 16, 16,
     "64-bit samples reduced to 16 bits"},
    {Format(Info(16, 3, PHOTOMETRIC_LOGLUV, COMPRESSION_SGILOG), SAMPLEFORMAT_INT), csl::SampleForm::LogLuv8,
     ColourSpace::Rgb, 8, 8, "LogLuv samples reduced to 8-bit RGB"},
    {Format(Info(16, 1, PHOTOMETRIC_LOGL, COMPRESSION_SGILOG), SAMPLEFORMAT_INT), csl::SampleForm::LogLuv8,
     ColourSpace::Gray, 8, 8, "LogL samples reduced to 8-bit grey"},
    {Info(16, 1, PHOTOMETRIC_PALETTE, COMPRESSION_NONE), csl::SampleForm::PaletteRgb, ColourSpace::Rgb, 8, 8,
     "16-bit palette turned into RGB"},
    {With(Info(3, 1, PHOTOMETRIC_PALETTE, COMPRESSION_NONE), [](ImageInfo& i) { i.colorMap[1] = 65535; }),
     csl::SampleForm::PaletteRgb, ColourSpace::Rgb, 16, 16, "3-bit palette turned into RGB"},
};

TEST(ImagePlan, ReducedFormsFollowTheRule)
{
    for (const ReducedCase& c : kReduced) {
        csl::ImagePlan plan;
        std::string refusal;
        ASSERT_TRUE(csl::PlanImage(c.info, plan, refusal)) << c.note << ": " << refusal;
        EXPECT_EQ(int(plan.form), int(c.form)) << c.note;
        EXPECT_EQ(int(plan.colourSpace), int(c.colourSpace)) << c.note;
        EXPECT_EQ(plan.sampleBits, c.sampleBits) << c.note;
        EXPECT_EQ(plan.outputBits, c.outputBits) << c.note;
        // Every reduced form is expected on the DecodeRows route.
        EXPECT_EQ(int(plan.route), int(Route::DecodeRows)) << c.note;
        // The note is compared as a whole string against the case's own message.
        EXPECT_EQ(plan.reduction, c.note);
    }
}

TEST(ImagePlan, AsStoredImagesCarryNoNote)
{
    csl::ImagePlan plan;
    std::string refusal;
    ASSERT_TRUE(csl::PlanImage(Info(16, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE), plan, refusal));
    // Unsigned 16-bit RGB keeps its samples as stored, and its reduction note stays empty.
    EXPECT_EQ(int(plan.form), int(csl::SampleForm::AsStored));
    EXPECT_TRUE(plan.reduction.empty());
}

TEST(ImagePlan, FloatRangeFromTheFileTheUnitRangeOrTheImage)
{
    ImageInfo tagged = Format(Info(32, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), SAMPLEFORMAT_IEEEFP);
    // With a sample range taken from the file, the plan uses it directly and needs no measuring
    // pass.
    tagged.hasSampleRange = true;
    tagged.sampleMin = -40;
    tagged.sampleMax = 60;
    csl::ImagePlan plan;
    std::string refusal;
    ASSERT_TRUE(csl::PlanImage(tagged, plan, refusal));
    EXPECT_FALSE(plan.measureRange);
    EXPECT_EQ(plan.floatLow, -40);
    EXPECT_EQ(plan.floatHigh, 60);

    // The plan object is reused; without a range from the file, measureRange is set and the range
    // is left for ChooseFloatRange.
    ASSERT_TRUE(csl::PlanImage(Format(Info(32, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), SAMPLEFORMAT_IEEEFP), plan, refusal));
    EXPECT_TRUE(plan.measureRange);
    // Each row gives the measured lowest and highest values, whether any finite sample was seen,
    // and the expected range. Ranges inside 0..1 widen to 0..1, wider or negative ranges are kept,
    // and no finite sample gives 0..1.
    const struct {
        double lowest, highest;
        bool anyFinite;
        double low, high;
    } ranges[] = {
        {0.25, 0.75, true, 0, 1},   // every sample within 0..1: the unit range, not 0.25..0.75
        {0, 1, true, 0, 1},
        {1, 1, true, 0, 1},         // a white image stays white
        {-0.5, 0.5, true, -0.5, 0.5},
        {3, 1000, true, 3, 1000},
        {0, 0, false, 0, 1},        // nothing finite
    };
    for (const auto& r : ranges) {
        // The same plan is updated by each row in turn, and both ends are checked after every
        // call.
        csl::ChooseFloatRange(plan, r.lowest, r.highest, r.anyFinite);
        EXPECT_EQ(plan.floatLow, r.low) << r.lowest << ".." << r.highest;
        EXPECT_EQ(plan.floatHigh, r.high) << r.lowest << ".." << r.highest;
    }
}

// The alpha sample is taken only where the pixel (or its planes) has it, whatever ExtraSamples says.
TEST(ImagePlan, AlphaOnlyAmongThePixelsSamples)
{
    // alphaSample is an index among the pixel's samples, or -1 for none.
    const struct {
        const char* name;
        ImageInfo info;
        int alphaSample;
    } cases[] = {
        {"RGBA", With(Info(8, 4, PHOTOMETRIC_RGB, COMPRESSION_NONE), [](ImageInfo& i) { i.extraSamples = {2}; }), 3},
        {"RGB whose extra sample is a fourth plane that is not there",
         With(Info(8, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE), [](ImageInfo& i) {
             // Three planes with an extra sample claimed: the alpha would be index 3, a fourth
             // plane that samplesPerPixel 3 does not have, so -1.
             i.planar = PLANARCONFIG_SEPARATE;
             i.extraSamples = {2};
         }),
         -1},
        {"grey whose alpha would follow its one sample", With(Info(8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), [](ImageInfo& i) { i.extraSamples = {1}; }), -1},
        {"second extra sample is the alpha", With(Info(8, 3, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), [](ImageInfo& i) { i.extraSamples = {0, 2}; }), 2},
        {"alpha named after the samples end", With(Info(8, 2, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), [](ImageInfo& i) { i.extraSamples = {0, 2}; }), -1},
        {"JPEG decoded to RGB has no alpha", With(Info(8, 4, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG), [](ImageInfo& i) { i.extraSamples = {2}; }), -1},
    };
    // Extra samples follow the colour samples, so grey with 3 samples and extraSamples {0, 2} puts
    // the alpha at 1 + 1 = 2. With only 2 samples the same list points past the end, giving -1.
    for (const auto& c : cases) {
        csl::ImagePlan plan;
        std::string refusal;
        ASSERT_TRUE(csl::PlanImage(c.info, plan, refusal)) << c.name << ": " << refusal;
        EXPECT_EQ(plan.alphaSample, c.alphaSample) << c.name;
    }
}

TEST(ImagePlan, DecodeArraysKeepWidenedAndInvertedValues)
{
    csl::ImagePlan plan;
    std::string refusal;
    // 3-bit min-is-white is widened to 4 bits, as in the route table, so the decode array must map
    // the widened values.
    ASSERT_TRUE(csl::PlanImage(Info(3, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_NONE), plan, refusal));
    const std::vector<double> decode = csl::ColourDecode(Info(3, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_NONE), plan);
    ASSERT_EQ(decode.size(), 2u);
    // Sample 7 of 3 bits, stored in 4 bits, must come out as 0 (black on min-is-white).
    EXPECT_NEAR(decode[0] + 7.0 / 15.0 * (decode[1] - decode[0]), 0.0, 1e-12);
    // decode[0] = 1 makes 0 white; sample 7, read as 7/15, must map to 0, so decode[1] = 1 - 15/7,
    // about -1.14.
    EXPECT_DOUBLE_EQ(decode[0], 1.0);
    ASSERT_TRUE(csl::PlanImage(Info(8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), plan, refusal));
    // A plain 8-bit min-is-black image needs no decode array, so ColourDecode returns an empty
    // one.
    EXPECT_TRUE(csl::ColourDecode(Info(8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), plan).empty());
}

}  // namespace
