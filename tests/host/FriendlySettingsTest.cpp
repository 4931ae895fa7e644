/*
 * Checks FriendlySettings, which turns friendly options into the ordered key/value list that the
 * settings panels use, and its range checks. Each parameter case builds options with With, runs
 * them with no paper keys and millimetres as the server unit, and compares the whole list, so key
 * order matters. The other tests check where paper keys go and which sizes and resolutions raise
 * UsageError.
 */
#include <gtest/gtest.h>

#include "host/options/FriendlySettings.h"

namespace {

using Keys = std::vector<SettingOverride>;

// name also becomes the suffix of the generated test name, through the lambda at the end of the
// instantiation.
struct FriendlyCase {
    const char* name;
    FriendlyOptions options;
    Keys expected;
};

// With accepts only captureless lambdas, since they convert to this function pointer. It applies
// the lambda to default-constructed options.
FriendlyOptions With(void (*set)(FriendlyOptions&))
{
    FriendlyOptions o;
    set(o);
    return o;
}

const Keys kOriginalOff = {{"ORIGINALSIZE", "0"}};

class FriendlySettingsCases : public testing::TestWithParam<FriendlyCase> {};

TEST_P(FriendlySettingsCases, GiveThePanelsKeys)
{
    // No paper keys are passed and the server unit is millimetres. A custom size without its own
    // unit is written with "mm".
    EXPECT_EQ(FriendlySettings(GetParam().options, {}, LengthUnit::Millimetre), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FriendlySettingsCases,
    testing::Values(
        FriendlyCase{"nothing", {}, {}},
        FriendlyCase{"pdf_keeps_merge",
                     With([](FriendlyOptions& o) { o.output = OutputType::Pdf; }),
                     {{"OUTPUTFILETYPEPDF", "1"}, {"OUTPUTFILETYPEPS", "0"}, {"OUTPUTFILETYPETIFF", "0"}}},
        FriendlyCase{"ps_turns_merge_off",
                     With([](FriendlyOptions& o) { o.output = OutputType::PostScript; }),
                     {{"OUTPUTFILETYPEPDF", "0"}, {"OUTPUTFILETYPEPS", "1"}, {"OUTPUTFILETYPETIFF", "0"},
                      {"COMBINEALLFILES", "0"}}},
        FriendlyCase{"merged_tiff",
                     With([](FriendlyOptions& o) { o.output = OutputType::Tiff; o.merge = true; }),
                     {{"OUTPUTFILETYPEPDF", "0"}, {"OUTPUTFILETYPEPS", "0"}, {"OUTPUTFILETYPETIFF", "1"},
                      {"COMBINEALLFILES", "1"}}},
        FriendlyCase{"merge_alone", With([](FriendlyOptions& o) { o.merge = true; }), {{"COMBINEALLFILES", "1"}}},
        FriendlyCase{"page",
                     With([](FriendlyOptions& o) {
                         // The expected keys give the orientation pair first, then AUTOROTATE,
                         // then IMAGEPOSITION spelled "Bottom Right".
                         o.landscape = true;
                         o.autoRotate = true;
                         o.position = ImagePlacement::BottomRight;
                     }),
                     {{"ORIENTATIONPOTRAIT", "0"}, {"ORIENTATIONLANDSCAPE", "1"}, {"AUTOROTATE", "1"},
                      {"IMAGEPOSITION", "Bottom Right"}}},
        FriendlyCase{"original",
                     With([](FriendlyOptions& o) { o.sizeMode = SizeMode::Original; }),
                     {{"ORIGINALSIZE", "1"}, {"CUSTOMSIZE", "0"}, {"FORCERESOLUTION", "0"}, {"FORCEAUTOSCALE", "0"}}},
        FriendlyCase{"size_in_server_unit",
                     With([](FriendlyOptions& o) {
                         // No unit is set here, so both unit keys take the "mm" passed as the
                         // server unit. ORIGINALWIDTHOPTION is 1 while ORIGINALHEIGHTOPTION stays
                         // 0.
                         o.sizeMode = SizeMode::Custom;
                         o.size.width = "210";
                         o.size.height = "297";
                     }),
                     {{"ORIGINALSIZE", "0"}, {"CUSTOMSIZE", "1"}, {"FORCERESOLUTION", "0"}, {"FORCEAUTOSCALE", "0"},
                      {"CONTRAINPROPORTION", "0"}, {"ORIGINALWIDTHOPTION", "1"}, {"ORIGINALHEIGHTOPTION", "0"},
                      {"ORIGINALWIDTH", "210"}, {"ORIGINALWIDTHUNIT", "mm"},
                      {"ORIGINALHEIGHT", "297"}, {"ORIGINALHEIGHTUNIT", "mm"}}},
        FriendlyCase{"height_kept_in_inches",
                     With([](FriendlyOptions& o) {
                         // With only a height and keepProportions, no width keys appear. The
                         // options' own inch unit overrides the server's millimetres.
                         o.sizeMode = SizeMode::Custom;
                         o.size.height = "11";
                         o.size.unit = LengthUnit::Inch;
                         o.size.keepProportions = true;
                     }),
                     {{"ORIGINALSIZE", "0"}, {"CUSTOMSIZE", "1"}, {"FORCERESOLUTION", "0"}, {"FORCEAUTOSCALE", "0"},
                      {"CONTRAINPROPORTION", "1"}, {"ORIGINALWIDTHOPTION", "0"}, {"ORIGINALHEIGHTOPTION", "1"},
                      {"ORIGINALHEIGHT", "11"}, {"ORIGINALHEIGHTUNIT", "inch"}}},
        FriendlyCase{"resolution_per_cm",
                     With([](FriendlyOptions& o) {
                         // Forcing a resolution emits RESOLUTION and RESOLUTIONUNIT, with
                         // pixels/cm for PixelsPerCentimetre.
                         o.sizeMode = SizeMode::Resolution;
                         o.resolution = {"100", ResolutionUnit::PixelsPerCentimetre};
                     }),
                     {{"ORIGINALSIZE", "0"}, {"CUSTOMSIZE", "0"}, {"FORCERESOLUTION", "1"}, {"FORCEAUTOSCALE", "0"},
                      {"RESOLUTION", "100"}, {"RESOLUTIONUNIT", "pixels/cm"}}},
        FriendlyCase{"shrink_to_printable_area",
                     With([](FriendlyOptions& o) {
                         // Shrink with printableArea turns on both SHRINKTOFIT and SCALETOPRINT.
                         // The fit case below, without printableArea, leaves SCALETOPRINT at 0.
                         o.sizeMode = SizeMode::Shrink;
                         o.printableArea = true;
                     }),
                     {{"ORIGINALSIZE", "0"}, {"CUSTOMSIZE", "0"}, {"FORCERESOLUTION", "0"}, {"FORCEAUTOSCALE", "1"},
                      {"FITTOPAGE", "0"}, {"SHRINKTOFIT", "1"}, {"SCALETOPRINT", "1"}}},
        FriendlyCase{"fit",
                     With([](FriendlyOptions& o) { o.sizeMode = SizeMode::Fit; }),
                     {{"ORIGINALSIZE", "0"}, {"CUSTOMSIZE", "0"}, {"FORCERESOLUTION", "0"}, {"FORCEAUTOSCALE", "1"},
                      {"FITTOPAGE", "1"}, {"SHRINKTOFIT", "0"}, {"SCALETOPRINT", "0"}}}),
    [](const testing::TestParamInfo<FriendlyCase>& info) { return std::string(info.param.name); });

// The three output keys come first and the given paper keys follow unchanged at indexes 3 and 4. A
// size of 5 means nothing else is added.
TEST(FriendlySettings, PaperKeysFollowTheOutputKeys)
{
    FriendlyOptions o;
    o.output = OutputType::Pdf;
    o.paper = "A4";
    const Keys paper = {{"DEFAULTPAGESIZE", "A4"}, {"FORCEPAGESIZEX", "595.000000"}};
    const Keys keys = FriendlySettings(o, paper, std::nullopt);
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[3], paper[0]);
    EXPECT_EQ(keys[4], paper[1]);
}

struct RangeCase {
    const char* size;  // width x height as given
    std::optional<LengthUnit> unit;
    const char* message;
};

// Custom widths must be 0.25 to 48 in or 5 to 1220 mm. With no unit in the options and no server
// unit (nullopt), the size is refused outright.
TEST(FriendlySettings, RefusesWhatThePanelRefuses)
{
    const RangeCase cases[] = {
        {"0.2", LengthUnit::Inch, "0.2in is out of range (0.25in - 48in)"},
        {"49", LengthUnit::Inch, "49in is out of range"},
        {"4", LengthUnit::Millimetre, "4mm is out of range (5mm - 1220mm)"},
        {"1221", LengthUnit::Millimetre, "1221mm is out of range"},
        {"100", std::nullopt, "the server names no unit"},
    };
    for (const RangeCase& c : cases) {
        FriendlyOptions o;
        o.sizeMode = SizeMode::Custom;
        o.size.width = c.size;
        o.size.height = "100";
        o.size.unit = c.unit;
        try {
            FriendlySettings(o, {}, std::nullopt);
            ADD_FAILURE() << c.size;
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Forced resolutions are accepted up to 4000 ppi or 100000 ppcm. One above either limit is
    // refused, and so is 0.5 ppi.
    for (const auto& [value, unit, ok] :
         std::vector<std::tuple<const char*, ResolutionUnit, bool>>{{"4000", ResolutionUnit::PixelsPerInch, true},
                                                                     {"4001", ResolutionUnit::PixelsPerInch, false},
                                                                     {"0.5", ResolutionUnit::PixelsPerInch, false},
                                                                     {"100000", ResolutionUnit::PixelsPerCentimetre, true},
                                                                     {"100001", ResolutionUnit::PixelsPerCentimetre, false}}) {
        FriendlyOptions o;
        o.sizeMode = SizeMode::Resolution;
        o.resolution = {value, unit};
        // The lambda returns whether FriendlySettings threw, which must be the opposite of ok.
        EXPECT_EQ(!ok, [&] {
            try {
                FriendlySettings(o, {}, std::nullopt);
                return false;
            } catch (const UsageError&) {
                return true;
            }
        }()) << value;
    }
}

}  // namespace
