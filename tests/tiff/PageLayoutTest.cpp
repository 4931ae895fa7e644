/*
 * Checks DerivePageLayout, which reads a string settings map into a PageLayout. Each case builds a
 * map, derives from a default layout, and compares it with a default layout edited by the case's
 * lambda. Original size wins over custom size, and custom size wins over forced resolution and
 * auto scale, while page size, printable area, position and rotation are read every time. Flags
 * count only when exactly "1", numbers are read with "." in any locale, and unparsable numbers
 * leave a field as it was. Reading a key can create it in the map with empty text.
 */
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/TestSupport.h"
#include "tiff/PageLayout.h"

namespace {

using Settings = std::map<std::string, std::string>;

// Converts the plain UTF-8 pairs into the wxString-keyed map that DerivePageLayout reads.
SettingsMap MakeSettings(const Settings& values)
{
    SettingsMap settings;
    for (const auto& [key, value] : values)
        settings[wxString::FromUTF8(key.c_str())] = wxString::FromUTF8(value.c_str());
    return settings;
}

// Flags, integers and the float resolution are compared exactly, so expected literals such as
// 118.11f must match the parsed value. Lengths allow EXPECT_DOUBLE_EQ's small tolerance. Each
// failure names the case and, through #field, the field. pageChoice is not compared here.
void ExpectLayout(const PageLayout& expected, const PageLayout& actual, const std::string& name)
{
#define FB_EXPECT_FIELD(field) EXPECT_EQ(actual.field, expected.field) << name << ": " #field
    FB_EXPECT_FIELD(customSize);
    FB_EXPECT_FIELD(constrainProportions);
    FB_EXPECT_FIELD(widthGiven);
    FB_EXPECT_FIELD(heightGiven);
    FB_EXPECT_FIELD(forceResolution);
    FB_EXPECT_FIELD(resolution);
    FB_EXPECT_FIELD(resolutionUnit);
    FB_EXPECT_FIELD(imagePosition);
    FB_EXPECT_FIELD(autoScale);
    FB_EXPECT_FIELD(fitToPage);
    FB_EXPECT_FIELD(shrinkToFit);
    FB_EXPECT_FIELD(autoRotate);
    FB_EXPECT_FIELD(scaleToPrintableArea);
#undef FB_EXPECT_FIELD
#define FB_EXPECT_LENGTH(field) EXPECT_DOUBLE_EQ(actual.field, expected.field) << name << ": " #field
    FB_EXPECT_LENGTH(customWidth);
    FB_EXPECT_LENGTH(customHeight);
    FB_EXPECT_LENGTH(pageWidth);
    FB_EXPECT_LENGTH(pageHeight);
    FB_EXPECT_LENGTH(printableLeft);
    FB_EXPECT_LENGTH(printableBottom);
    FB_EXPECT_LENGTH(printableRight);
    FB_EXPECT_LENGTH(printableTop);
#undef FB_EXPECT_LENGTH
}

// The expect lambda edits a default-built layout, so each case names only the fields it changes.
struct Case {
    std::string name;
    Settings settings;
    std::function<void(PageLayout&)> expect;  // applied to a default layout
};

// The width is 2 inch times 72, giving 144 points. The height is 25.4 mm, which is 1 inch, giving
// 72 points.
const Settings customTwoInches = {{"CUSTOMSIZE", "1"}, {"ORIGINALWIDTH", "2"}, {"ORIGINALHEIGHT", "25.4"},
                                  {"ORIGINALWIDTHUNIT", "inch"}, {"ORIGINALHEIGHTUNIT", "mm"}};

// Worked traces: "cm" is no known unit, so 100.5 and 200 stay as points. ORIGINALSIZE zeroes both
// custom lengths but leaves customSize false. pixels/cm sets resolutionUnit 1, while pixels/inch
// keeps the default. "Bottom Left" gives imagePosition 0 against the default 4. "", "842,0", "nan"
// and "wide" fail to parse and keep the defaults.
const Case cases[] = {
    {"no settings keeps the defaults", {}, [](PageLayout&) {}},
    {"original size zeroes the custom size", {{"ORIGINALSIZE", "1"}},
     [](PageLayout& l) { l.customWidth = l.customHeight = 0; }},
    {"custom size in inch and mm", customTwoInches,
     [](PageLayout& l) { l.customSize = true; l.customWidth = 144; l.customHeight = 72; }},
    {"custom size with any other label is in points",
     {{"CUSTOMSIZE", "1"}, {"ORIGINALWIDTH", "100.5"}, {"ORIGINALHEIGHT", "200"}, {"ORIGINALWIDTHUNIT", "cm"}},
     [](PageLayout& l) { l.customSize = true; l.customWidth = 100.5; l.customHeight = 200; }},
    {"custom size flags",
     {{"CUSTOMSIZE", "1"}, {"CONTRAINPROPORTION", "1"}, {"ORIGINALWIDTHOPTION", "1"}, {"ORIGINALHEIGHTOPTION", "0"}},
     [](PageLayout& l) { l.customSize = l.constrainProportions = l.widthGiven = true; }},
    {"original size wins over custom size",
     [] { Settings s = customTwoInches; s["ORIGINALSIZE"] = "1"; return s; }(),
     [](PageLayout& l) { l.customWidth = l.customHeight = 0; }},
    {"forced resolution in pixels per inch",
     {{"FORCERESOLUTION", "1"}, {"RESOLUTION", "300"}, {"RESOLUTIONUNIT", "pixels/inch"}},
     [](PageLayout& l) { l.forceResolution = true; l.resolution = 300; }},
    {"forced resolution in pixels per centimetre",
     {{"FORCERESOLUTION", "1"}, {"RESOLUTION", "118.11"}, {"RESOLUTIONUNIT", "pixels/cm"}},
     [](PageLayout& l) { l.forceResolution = true; l.resolution = 118.11f; l.resolutionUnit = 1; }},
    {"a resolution that is not a number reads as 0",
     {{"FORCERESOLUTION", "1"}, {"RESOLUTION", "high"}},
     [](PageLayout& l) { l.forceResolution = true; l.resolution = 0; }},
    {"custom size wins over resolution and scaling",
     [] { Settings s = customTwoInches; s["FORCERESOLUTION"] = "1"; s["FORCEAUTOSCALE"] = "1"; return s; }(),
     [](PageLayout& l) { l.customSize = true; l.customWidth = 144; l.customHeight = 72; }},
    {"fit to page on the printable area",
     {{"FORCEAUTOSCALE", "1"}, {"FITTOPAGE", "1"}, {"SHRINKTOFIT", "1"}, {"SCALETOPRINT", "1"}},
     [](PageLayout& l) { l.autoScale = l.fitToPage = l.scaleToPrintableArea = true; }},
    {"shrink to fit", {{"FORCEAUTOSCALE", "1"}, {"SHRINKTOFIT", "1"}},
     [](PageLayout& l) { l.autoScale = l.shrinkToFit = true; }},
    {"auto scale without a method", {{"FORCEAUTOSCALE", "1"}}, [](PageLayout& l) { l.autoScale = true; }},
    {"flags are exactly \"1\"",
     {{"CUSTOMSIZE", "true"}, {"FORCEAUTOSCALE", " 1"}, {"AUTOROTATE", "yes"}}, [](PageLayout&) {}},
    {"page, printable area, position and rotation",
     {{"FORCEPAGESIZEX", "612.000000"}, {"FORCEPAGESIZEY", "792.000000"}, {"IMAGEEABLESIZELLX", "18.000000"},
      {"IMAGEEABLESIZELLY", "20.500000"}, {"IMAGEEABLESIZEURX", "594.000000"}, {"IMAGEEABLESIZEURY", "770.000000"},
      {"IMAGEPOSITION", "Top Right"}, {"AUTOROTATE", "1"}},
     [](PageLayout& l) {
         // Page and printable values are taken as given, and "Top Right" gives imagePosition 2.
         l.pageWidth = 612; l.pageHeight = 792; l.printableLeft = 18; l.printableBottom = 20.5;
         l.printableRight = 594; l.printableTop = 770; l.imagePosition = 2; l.autoRotate = true;
     }},
    {"numbers that do not parse keep the previous values",
     {{"FORCEPAGESIZEX", ""}, {"FORCEPAGESIZEY", "842,0"}, {"IMAGEEABLESIZELLX", "nan"},
      {"IMAGEPOSITION", "Bottom Left"}, {"CUSTOMSIZE", "1"}, {"ORIGINALWIDTH", "wide"}},
     [](PageLayout& l) { l.imagePosition = 0; l.customSize = true; }},
};

}  // namespace

// Every case starts from a fresh map and a fresh default layout.
TEST(DerivePageLayout, Modes)
{
    for (const Case& c : cases) {
        SettingsMap settings = MakeSettings(c.settings);
        PageLayout layout;
        DerivePageLayout(settings, layout);
        PageLayout expected;
        c.expect(expected);
        ExpectLayout(expected, layout, c.name);
    }
}

// These are the values each case's expected layout starts from and that unparsable numbers leave
// in place.
TEST(DerivePageLayout, FreshDefaults)
{
    const PageLayout layout;
    EXPECT_DOUBLE_EQ(layout.pageWidth, 595);
    EXPECT_DOUBLE_EQ(layout.pageHeight, 843);
    EXPECT_DOUBLE_EQ(layout.printableLeft, 12.1);
    EXPECT_DOUBLE_EQ(layout.printableBottom, 12);
    EXPECT_DOUBLE_EQ(layout.printableRight, 583);
    EXPECT_DOUBLE_EQ(layout.printableTop, 830);
    EXPECT_FLOAT_EQ(layout.resolution, 600);
    EXPECT_EQ(layout.imagePosition, 4u);
}

// The first mode that holds stops the reading: keys of later modes are not even created.
TEST(DerivePageLayout, ReadsCreateKeysUpToTheChosenMode)
{
    // ORIGINALSIZE holds, so custom-size and resolution keys are never read, but the always-read
    // page keys are created.
    SettingsMap settings = MakeSettings({{"ORIGINALSIZE", "1"}, {"CUSTOMSIZE", "1"}});
    PageLayout layout;
    DerivePageLayout(settings, layout);
    EXPECT_EQ(settings.count("ORIGINALWIDTH"), 0u);
    EXPECT_EQ(settings.count("FORCERESOLUTION"), 0u);
    for (const char* key : {"DEFAULTPAGESIZE", "IMAGEPOSITION", "FORCEPAGESIZEX", "IMAGEEABLESIZEURY", "AUTOROTATE"})
        EXPECT_EQ(settings.count(key), 1u) << key;
    // A key created by a read holds empty text.
    EXPECT_EQ(settings["DEFAULTPAGESIZE"], "");
}

// Only exactly "SameAsImage", case-sensitive, gives SameAsImage. "BestFitPaper" gives BestFitPaper
// with CUSTOMPAGESIZE "0" but Paper with "1". Any other value gives Paper.
TEST(DerivePageLayout, PageChoiceFollowsTheStoredSizeUnlessACustomPageIsChosen)
{
    const struct {
        std::vector<std::pair<const char*, const char*>> keys;
        PageChoice expected;
    } cases[] = {
        {{{"DEFAULTPAGESIZE", "SameAsImage"}}, PageChoice::SameAsImage},
        {{{"DEFAULTPAGESIZE", "BestFitPaper"}, {"CUSTOMPAGESIZE", "0"}}, PageChoice::BestFitPaper},
        {{{"DEFAULTPAGESIZE", "BestFitPaper"}, {"CUSTOMPAGESIZE", "1"}}, PageChoice::Paper},
        {{{"DEFAULTPAGESIZE", "A4"}}, PageChoice::Paper},
        {{{"DEFAULTPAGESIZE", "sameasimage"}}, PageChoice::Paper},
    };
    for (const auto& c : cases) {
        SettingsMap settings;
        for (const auto& [key, value] : c.keys)
            settings[key] = value;
        // Presence is recorded before the call to prove that the lookup left the map alone.
        const bool hadCustomKey = settings.count("CUSTOMPAGESIZE") == 1;
        PageLayout layout;
        DerivePageLayout(settings, layout);
        EXPECT_EQ(layout.pageChoice, c.expected) << settings["DEFAULTPAGESIZE"];
        EXPECT_EQ(settings.count("CUSTOMPAGESIZE") == 1, hadCustomKey) << "the lookup must not add the key";
    }
}

// Flags are only ever set: a second derivation from other settings keeps them.
TEST(DerivePageLayout, FlagsAreNeverCleared)
{
    // One layout is derived twice. What the first map set survives the second, which holds no "1"
    // for those flags.
    PageLayout layout;
    SettingsMap first = MakeSettings({{"FORCEAUTOSCALE", "1"}, {"FITTOPAGE", "1"}, {"AUTOROTATE", "1"}});
    DerivePageLayout(first, layout);
    SettingsMap second = MakeSettings({{"FORCERESOLUTION", "1"}, {"RESOLUTION", "200"}});
    DerivePageLayout(second, layout);
    EXPECT_TRUE(layout.autoScale);
    EXPECT_TRUE(layout.fitToPage);
    EXPECT_TRUE(layout.autoRotate);
    EXPECT_TRUE(layout.forceResolution);
    EXPECT_FLOAT_EQ(layout.resolution, 200);
}

// A host in a German locale must still read the numbers the settings store with ".".
TEST(DerivePageLayout, CommaLocale)
{
    ScopedLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.Ok()) << "de_DE.UTF-8 is missing: run scripts/setup test";
    // Confirms that the locale really formats with a decimal comma, so the dot-reading below is
    // actually exercised.
    ASSERT_EQ(wxString::Format("%.1f", 1.5), "1,5");
    SettingsMap settings = MakeSettings({{"FORCEPAGESIZEX", "595.000000"}, {"FORCEPAGESIZEY", "841.890000"},
                                         {"IMAGEEABLESIZELLX", "12.500000"}, {"CUSTOMSIZE", "1"},
                                         {"ORIGINALWIDTH", "2.5"}, {"ORIGINALWIDTHUNIT", "inch"}});
    PageLayout layout;
    DerivePageLayout(settings, layout);
    EXPECT_DOUBLE_EQ(layout.pageWidth, 595);
    EXPECT_DOUBLE_EQ(layout.pageHeight, 841.89);
    EXPECT_DOUBLE_EQ(layout.printableLeft, 12.5);
    // 2.5 inch times 72 gives 180 points, read correctly despite the comma locale.
    EXPECT_DOUBLE_EQ(layout.customWidth, 180);

    SettingsMap resolution = MakeSettings({{"FORCERESOLUTION", "1"}, {"RESOLUTION", "118.5"}});
    DerivePageLayout(resolution, layout);
    EXPECT_FLOAT_EQ(layout.resolution, 118.5f);
}
