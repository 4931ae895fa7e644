// The page size list model, the page keys of a paper and of a custom size, and the panels'
// value helpers: plain functions, no display needed.
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>

#include "Plugin/common/PaperMapping.h"
#include "ui/CustomPageSize.h"
#include "ui/PageSizeList.h"
#include "ui/ReplacePlaceholders.h"
#include "ui/SettingsValues.h"

namespace {
SheetInfoEntry Paper(const char* name, const char* display, double width, double height)
{
    SheetInfoEntry paper;
    paper.PaperName = name;
    paper.PaperDisplayName = display;
    paper.Width = width;
    paper.Height = height;
    paper.Left = 1.5;
    paper.Top = 2;
    paper.Right = width - 3;
    paper.Bottom = height - 4;
    paper.PSCommand = wxString(name) + "Cmd";
    return paper;
}

wxArrayString Names(std::initializer_list<const char*> names)
{
    wxArrayString array;
    for (const char* name : names)
        array.Add(name);
    return array;
}

// Runs a block under a locale whose decimal separator is a comma.
class CommaLocale {
public:
    CommaLocale() : previous_(setlocale(LC_ALL, nullptr)) { comma_ = setlocale(LC_ALL, "de_DE.UTF-8"); }
    ~CommaLocale() { setlocale(LC_ALL, previous_.c_str()); }
    bool Active() const { return comma_ != nullptr; }

private:
    std::string previous_;
    const char* comma_;
};
}

TEST(PageSizeListTest, StoredNamesSelectDisplayNames)
{
    const std::vector<SheetInfoEntry> records = {Paper("Letter", "Letter (US)", 612, 792),
                                                 Paper("A4", "A4", 595, 842),
                                                 Paper("A4", "A4 again", 595, 842)};
    const wxArrayString names = Names({"Letter (US)", "A4", "A4 again"});
    const struct {
        wxArrayString names;
        const char* stored;
        const char* expected;
    } cases[] = {
        {names, "Letter", "Letter (US)"},
        {names, "A4", "A4"},                       // the first record with the name decides
        {names, "letter", "letter"},               // names compare case-sensitively
        {names, "8.50in x 11.00in", "8.50in x 11.00in"},
        {names, "", "Letter (US)"},
        {wxArrayString(), "", "Default Size"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectStoredPageSize(c.names, records, c.stored, "Default Size"), c.expected)
            << c.stored;
}

TEST(PageSizeListTest, SelectionsStoreTheirPaperName)
{
    const std::vector<SheetInfoEntry> records = {Paper("Letter", "Letter (US)", 612, 792)};
    EXPECT_EQ(StoredPageSizeName(records, "Letter (US)"), "Letter");
    EXPECT_EQ(StoredPageSizeName(records, "8.50in x 11.00in"), "8.50in x 11.00in");
    EXPECT_EQ(StoredPageSizeName(records, "Default Size"), "Default Size");
}

TEST(PageSizeListTest, ThePagesFromTheImagesEndTheListAndStoreTheirChoicesName)
{
    // No catalogue is loaded here: each label is its translation key.
    const std::vector<SheetInfoEntry> records = {Paper("Letter", "Letter (US)", 612, 792)};
    const wxArrayString names = PageSizeBoxNames(records);
    EXPECT_EQ(names, Names({"Letter (US)", "SameAsImage_FB", "BestFitPaper_FB"}));
    for (const auto& [label, stored] : {std::pair("SameAsImage_FB", "SameAsImage"),
                                       std::pair("BestFitPaper_FB", "BestFitPaper")}) {
        EXPECT_EQ(StoredPageSizeName(records, label), stored);
        EXPECT_EQ(SelectStoredPageSize(names, records, stored, "Default Size"), label);
    }
}

TEST(PageSizeListTest, TheLastRecordListedUnderTheSelectionStands)
{
    const std::vector<SheetInfoEntry> records = {Paper("A", "Same", 100, 200),
                                                 Paper("B", "Other", 300, 400),
                                                 Paper("C", "Same", 500, 600)};
    SettingsMap settings;
    EXPECT_TRUE(ApplySelectedPaper(records, "Same", settings));
    EXPECT_EQ(settings["FORCEPAGESIZEX"], "500.000000");
    EXPECT_EQ(settings["PAGESIZE_COMMAND"], "CCmd");

    SettingsMap untouched;
    EXPECT_FALSE(ApplySelectedPaper(records, "Missing", untouched));
    EXPECT_TRUE(untouched.empty());
}

TEST(PageSizeListTest, CustomEntriesShowTheSizeInTheUnit)
{
    EXPECT_EQ(CustomSizeEntry(8.5, 11, UNIT_INCH), "8.50in x 11.00in");
    EXPECT_EQ(CustomSizeEntry(215.9, 279.4, UNIT_MM), "215.90mm x 279.40mm");
    EXPECT_EQ(CustomSizeEntry(612, 792, UNIT_POINT), "612.00pt x 792.00pt");
}

TEST(PaperMappingTest, PaperAreaIsStoredLeftTopRightBottom)
{
    SettingsMap settings;
    settings["DEFAULTPAGESIZE"] = "kept";
    SheetInfoEntry paper = Paper("Letter", "Letter", 612.25, 792);
    ApplyPaperToSettings(paper, settings);
    EXPECT_EQ(settings["FORCEPAGESIZEX"], "612.250000");
    EXPECT_EQ(settings["FORCEPAGESIZEY"], "792.000000");
    EXPECT_EQ(settings["IMAGEEABLESIZELLX"], "1.500000");
    EXPECT_EQ(settings["IMAGEEABLESIZELLY"], "2.000000");
    EXPECT_EQ(settings["IMAGEEABLESIZEURX"], "609.250000");
    EXPECT_EQ(settings["IMAGEEABLESIZEURY"], "788.000000");
    EXPECT_EQ(settings["PAGESIZE_COMMAND"], "LetterCmd");
    EXPECT_EQ(settings["DEFAULTPAGESIZE"], "kept");
    EXPECT_EQ(settings.size(), 8u);
}

TEST(CustomPageSizeTest, KeysComeFromTheSizeAndTheHardwareMargins)
{
    CustomPageSizeLimits limits;
    limits.LeftHWMargin = 10;
    limits.RightHWMargin = 12;
    limits.TopHWMargin = 14;
    limits.BottomHWMargin = 16;
    limits.command = " CustomPageSize";
    SettingsMap settings;
    ApplyCustomPageSize(600, 800, UNIT_MM, limits, settings);
    EXPECT_EQ(settings["FORCEPAGESIZEX"], "600.000000");
    EXPECT_EQ(settings["FORCEPAGESIZEY"], "800.000000");
    EXPECT_EQ(settings["IMAGEEABLESIZELLX"], "10");
    EXPECT_EQ(settings["IMAGEEABLESIZELLY"], "16");
    EXPECT_EQ(settings["IMAGEEABLESIZEURX"], "588.000000");
    EXPECT_EQ(settings["IMAGEEABLESIZEURY"], "786.000000");
    EXPECT_EQ(settings["CUSTOMPAGEWIDTH"], "600.000000");
    EXPECT_EQ(settings["CUSTOMPAGEHEIGHT"], "800.000000");
    EXPECT_EQ(settings["CUSTOMPAGETUNIT"], "1");
    EXPECT_EQ(settings["CUSTOMPAGESIZE"], "1");
    EXPECT_EQ(settings["PAGESIZE_COMMAND"], "\n600 800 0 0 1 CustomPageSize");
}

TEST(CustomPageSizeTest, CommandTruncatesTowardZero)
{
    const struct {
        double width, height;
        const char* expected;
    } cases[] = {
        {612.7, 792.9, "\n612 792 0 0 1C"},
        {612, 792, "\n612 792 0 0 1C"},
        {0.9, 1e300, "\n0 2147483647 0 0 1C"},
        {-3.5, NAN, "\n-3 0 0 0 1C"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CustomPageSizeCommand(c.width, c.height, "C"), c.expected);
}

TEST(SettingsValuesTest, FlagsAreTrueOnlyForExactlyOne)
{
    SettingsMap settings;
    settings["ONE"] = "1";
    settings["TRUE"] = "true";
    settings["SPACED"] = " 1";
    settings["ZERO"] = "0";
    EXPECT_TRUE(ReadFlag(settings, "ONE", false));
    EXPECT_FALSE(ReadFlag(settings, "TRUE", true));
    EXPECT_FALSE(ReadFlag(settings, "SPACED", true));
    EXPECT_FALSE(ReadFlag(settings, "ZERO", true));
    EXPECT_TRUE(ReadFlag(settings, "MISSING", true));
    EXPECT_EQ(settings.count("MISSING"), 1u) << "a read adds the key";
}

TEST(SettingsValuesTest, DecimalTextReadsItsLeadingNumber)
{
    const struct {
        const char* text;
        const char* separator;
        double value;
    } cases[] = {
        {"6,35", ",", 6.35}, {"6.35", ",", 6.35}, {"6.35", ".", 6.35}, {"6,35", ".", 6},
        {"12abc", ".", 12},  {"abc", ".", 0},     {"", ".", 0},        {"nan", ".", 0},
        {"inf", ".", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ParseTypedNumber(c.text, c.separator), c.value) << c.text;
    EXPECT_EQ(FormatTypedNumber(6.35, 4, ","), "6,3500");
    EXPECT_EQ(FormatTypedNumber(236.220472, 4, "."), "236.2205");
}

TEST(SettingsValuesTest, StoredNumbersIgnoreTheProcessLocale)
{
    CommaLocale comma;
    if (!comma.Active())
        GTEST_SKIP() << "the de_DE.UTF-8 locale is missing (scripts/setup test makes it)";
    EXPECT_EQ(FormatPoints(612.5), "612.500000");
    SettingsMap settings;
    ApplyCustomPageSize(600.25, 800, UNIT_INCH, CustomPageSizeLimits(), settings);
    EXPECT_EQ(settings["IMAGEEABLESIZEURX"], "600.250000");
    EXPECT_DOUBLE_EQ(ParseTypedNumber("612.5", "."), 612.5);
}

TEST(ReplacePlaceholdersTest, ReplacesTheFirstOccurrenceOfEach)
{
    const wxArrayString placeholders = Names({"[A]", "[B]"});
    const struct {
        wxArrayString values;
        const char* text;
        const char* expected;
    } cases[] = {
        {Names({"1", "2"}), "[A] and [B]", "1 and 2"},
        {Names({"1", "2"}), "[A] [A] [B]", "1 [A] 2"},
        {Names({"1"}), "[A] and [B]", "[A] and [B]"},
        {Names({"[B]", "2"}), "[A] and [B]", "2 and [B]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplacePlaceholders(c.text, placeholders, c.values), c.expected) << c.text;
    EXPECT_EQ(ReplacePlaceholders("[A]", wxArrayString(), wxArrayString()), "[A]");
}
