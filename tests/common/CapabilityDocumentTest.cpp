/*
 * Checks the readers of a server capability document: the feature flags, the sheet-info paper
 * groups, the custom page size limits and the unit strings. Each test builds a small document with
 * Document and Group, calls one reader and checks both the result and what happened to the output
 * passed in. The last test reads the sample server document from the source tree, which needs
 * CTest to set FB_SOURCE_DIR.
 */
#include <gtest/gtest.h>
#include <vector>
#include <wx/ffile.h>
#include <wx/filename.h>

#include "Plugin/common/CapabilityDocument.h"
#include "tests/common/TestSupport.h"

namespace {

wxString Document(const wxString& body)
{
    // Wraps body in a root element, because the readers never look at the root itself.
    return "<Capabilities>" + body + "</Capabilities>";
}

// Builds one paper group as a run of sibling elements ending in PSCommand. The alias is left out
// when alias is null, and the display name is name + " paper".
wxString Group(const char* name, const char* alias, const char* command)
{
    wxString group = wxString("<PaperName>") + name + "</PaperName>";
    if (alias)
        group += wxString("<PaperAlias>") + alias + "</PaperAlias>";
    return group + "<PaperDisplayName>" + name + " paper</PaperDisplayName><Left>12</Left>" +
           "<Top>12.5</Top><Right>583</Right><Bottom>830</Bottom><Width>595</Width>" +
           "<Height>842</Height><PSCommand>" + command + "</PSCommand>";
}

}  // namespace

TEST(CapabilityFlags, StrictAndLenientRules)
{
    // strict is what HasFetchbinsFeature returns, as an int. lenient is what IsCapabilitySet
    // returns for the same text.
    struct Case {
        const char* value;
        int strict;
        bool lenient;
    } cases[] = {
        {"yes", 1, true}, {"1", 1, true}, {"true", 1, true},
        {"True", 0, true}, {"YES", 0, true}, {"on", 0, true}, {"ON", 0, true}, {"2", 0, true},
        {" yes", 0, false}, {"yes ", 0, false}, {"no", 0, false}, {"0", 0, false},
        {"false", 0, false}, {"3", 0, false},
    };
    // Of these cases, only "yes", "1" and "true" pass the strict rule. The lenient rule also takes
    // other spellings and "2", yet refuses "3", "no", "0", "false" and any padding with spaces.
    for (const Case& c : cases) {
        const wxString value = c.value;
        EXPECT_EQ(HasFetchbinsFeature(Document("<GA2_FETCHBINS>" + value + "</GA2_FETCHBINS>")), c.strict)
            << c.value;
        EXPECT_EQ(IsCapabilitySet(Document("<FB_TIFF_FILTER>" + value + "</FB_TIFF_FILTER>"),
                                  "FB_TIFF_FILTER"),
                  c.lenient)
            << c.value;
    }
}

TEST(CapabilityFlags, WhereTheFlagIsLookedFor)
{
    // Found at any depth below the root, never as the root.
    EXPECT_EQ(HasFetchbinsFeature(Document("<F><G><GA2_FETCHBINS>yes</GA2_FETCHBINS></G></F>")), 1);
    // The document's root is never examined, so a flag that is the root counts as absent.
    EXPECT_EQ(HasFetchbinsFeature("<GA2_FETCHBINS>yes</GA2_FETCHBINS>"), 0);
    // An empty element counts as not set.
    EXPECT_EQ(HasFetchbinsFeature(Document("<GA2_FETCHBINS/>")), 0);
    // Element names are matched with their case, so the lowercase spelling is not found.
    EXPECT_EQ(HasFetchbinsFeature(Document("<ga2_fetchbins>yes</ga2_fetchbins>")), 0);
    // The first element of the name decides, even when a later one is set.
    EXPECT_EQ(HasFetchbinsFeature(Document("<GA2_FETCHBINS>no</GA2_FETCHBINS><GA2_FETCHBINS>yes</GA2_FETCHBINS>")), 0);
    EXPECT_FALSE(IsCapabilitySet(Document("<FB_TIFF_FILTER/>"), "FB_TIFF_FILTER"));
    EXPECT_FALSE(IsCapabilitySet(Document("<Other>yes</Other>"), "FB_TIFF_FILTER"));
}

// Each reader must report failure on text that is not a single well-formed document and leave its
// output exactly as it was. The preset values 7 and "kept" show that nothing was written.
TEST(CapabilityReaders, BadDocumentsLeaveOutputsAlone)
{
    for (const char* text : {"", "not xml", "<a><b></a>", "<!-- -->"}) {
        EXPECT_EQ(HasFetchbinsFeature(text), 0) << text;
        EXPECT_FALSE(IsCapabilitySet(text, "FB_TIFF_FILTER")) << text;
        std::vector<SheetInfoEntry> entries;
        EXPECT_FALSE(ParseSheetInfo(text, entries)) << text;
        EXPECT_TRUE(entries.empty());
        CustomPageSizeLimits limits;
        limits.LeftHWMargin = 7;
        EXPECT_FALSE(ParseCustomPageSizeInfo(text, limits)) << text;
        EXPECT_EQ(limits.LeftHWMargin, 7);
        wxString units = "kept", osUnit = "kept";
        EXPECT_FALSE(GetUnits(text, units)) << text;
        EXPECT_FALSE(GetOSUnit(text, osUnit)) << text;
        EXPECT_EQ(units, "kept");
        EXPECT_EQ(osUnit, "kept");
    }
}

TEST(ParseSheetInfo, GroupsCarryFieldsOver)
{
    const wxString text = Document("<Printer><SheetInfo>" + Group("A4", "ISO A4", "a4") +
                                   Group("A3", nullptr, "a3") + Group("Skipped", "S", "") +
                                   "<Unknown>x</Unknown><PaperName>Letter</PaperName><PSCommand>letter</PSCommand>" +
                                   "</SheetInfo></Printer>");
    // The vector starts with one entry, so index 0 is that entry and the parsed papers begin at
    // index 1.
    std::vector<SheetInfoEntry> entries(1);  // appended to, never cleared
    ASSERT_TRUE(ParseSheetInfo(text, entries));
    // Four entries: the one already there, plus A4, A3 and Letter. The Skipped group and the
    // Unknown element add none.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].PaperName, "A4");
    EXPECT_EQ(entries[1].PaperAlias, "ISO A4");
    EXPECT_EQ(entries[1].PaperDisplayName, "A4 paper");
    EXPECT_DOUBLE_EQ(entries[1].Top, 12.5);
    EXPECT_DOUBLE_EQ(entries[1].Height, 842);
    EXPECT_EQ(entries[1].PSCommand, "a4");
    EXPECT_EQ(entries[2].PaperName, "A3");
    // The A3 group has no PaperAlias, so the value from the A4 group is kept.
    EXPECT_EQ(entries[2].PaperAlias, "ISO A4");  // carried over from the group before
    // The group with an empty PSCommand is not appended; its fields flow into the next one.
    EXPECT_EQ(entries[3].PaperName, "Letter");
    // The Letter group sets only its name and PSCommand. Its alias and display name come from the
    // Skipped group that was not appended.
    EXPECT_EQ(entries[3].PaperAlias, "S");
    EXPECT_EQ(entries[3].PaperDisplayName, "Skipped paper");
    EXPECT_EQ(entries[3].PSCommand, "letter");

    ASSERT_TRUE(ParseSheetInfo(text, entries));
    // Parsing again appends the same three papers: 4 + 3 = 7.
    EXPECT_EQ(entries.size(), 7u);
}

TEST(ParseSheetInfo, FoundOrNot)
{
    std::vector<SheetInfoEntry> entries;
    // An empty SheetInfo still succeeds; it just adds no entries.
    EXPECT_TRUE(ParseSheetInfo(Document("<SheetInfo/>"), entries));
    EXPECT_FALSE(ParseSheetInfo(Document("<Sheets/>"), entries));
    // A SheetInfo that is itself the root is not found, so the call fails and nothing is appended.
    EXPECT_FALSE(ParseSheetInfo("<SheetInfo>" + Group("A4", "a", "c") + "</SheetInfo>", entries));
    EXPECT_TRUE(entries.empty());
}

TEST(ParseCustomPageSizeInfo, Fields)
{
    CustomPageSizeLimits limits;
    limits.MaxMediaHeight = 99;
    limits.command = "old";
    // MinMediaHeight appears twice, MaxMediaHeight never, and command starts with a space, to show
    // how duplicates, absent fields and surrounding whitespace are handled.
    ASSERT_TRUE(ParseCustomPageSizeInfo(
        Document("<CustomPageSizeInfo><LeftHWMargin>10</LeftHWMargin><TopHWMargin>12</TopHWMargin>"
                 "<RightHWMargin>14</RightHWMargin><BottomHWMargin>16</BottomHWMargin>"
                 "<MinMediaWidth>144</MinMediaWidth><MaxMediaWidth>842.5</MaxMediaWidth>"
                 "<MinMediaHeight>100</MinMediaHeight><MinMediaHeight>144</MinMediaHeight>"
                 "<command> pop</command><SubstrateHeightToLength>5</SubstrateHeightToLength>"
                 "</CustomPageSizeInfo>"),
        limits));
    EXPECT_EQ(limits.LeftHWMargin, 10);
    EXPECT_EQ(limits.TopHWMargin, 12);
    EXPECT_EQ(limits.RightHWMargin, 14);
    EXPECT_EQ(limits.BottomHWMargin, 16);
    EXPECT_DOUBLE_EQ(limits.MinMediaWidth, 144);
    EXPECT_DOUBLE_EQ(limits.MaxMediaWidth, 842.5);
    EXPECT_DOUBLE_EQ(limits.MinMediaHeight, 144);  // a later duplicate wins
    EXPECT_DOUBLE_EQ(limits.MaxMediaHeight, 99);   // absent: kept
    // The command text is kept as written, leading space included.
    EXPECT_EQ(limits.command, " pop");
    // Any nonzero whole number sets the flag; here it is 5.
    EXPECT_TRUE(limits.SubstrateHeightToLength);
}

TEST(ParseCustomPageSizeInfo, ValuesThatAreNotNumbers)
{
    struct Case {
        const char* substrate;
        bool expected;
    } cases[] = {{"0", false}, {"1", true}, {"5", true}, {"yes", false}, {"1.5", false}};
    for (const Case& c : cases) {
        CustomPageSizeLimits limits;
        // The flag is preset to the opposite of the expected value, so every case proves that the
        // parser wrote it.
        limits.SubstrateHeightToLength = !c.expected;
        ASSERT_TRUE(ParseCustomPageSizeInfo(
            Document(wxString("<CustomPageSizeInfo><SubstrateHeightToLength>") + c.substrate +
                     "</SubstrateHeightToLength></CustomPageSizeInfo>"),
            limits));
        // Only whole numbers are accepted: "yes" and "1.5" clear the flag rather than keep the
        // preset.
        EXPECT_EQ(limits.SubstrateHeightToLength, c.expected) << c.substrate;
    }
    // A margin or limit that is not a number, or does not fit in 32 bits, keeps its value.
    CustomPageSizeLimits limits;
    limits.LeftHWMargin = 3;
    limits.TopHWMargin = 4;
    limits.MinMediaWidth = 5;
    ASSERT_TRUE(ParseCustomPageSizeInfo(
        Document("<CustomPageSizeInfo><LeftHWMargin>ten</LeftHWMargin>"
                 "<TopHWMargin>99999999999</TopHWMargin><MinMediaWidth>nan</MinMediaWidth>"
                 "</CustomPageSizeInfo>"),
        limits));
    EXPECT_EQ(limits.LeftHWMargin, 3);
    // 99999999999 is larger than 2147483647, the largest int32_t, so it is refused and the old
    // value stays.
    EXPECT_EQ(limits.TopHWMargin, 4);
    EXPECT_DOUBLE_EQ(limits.MinMediaWidth, 5);
}

TEST(GetUnits, ValueOrUnchanged)
{
    wxString units = "kept";
    // The call succeeds when the document loads, even if Units is missing or empty; only a bad
    // document returns false.
    EXPECT_TRUE(GetUnits(Document("<Other/>"), units));
    EXPECT_EQ(units, "kept");
    EXPECT_TRUE(GetUnits(Document("<Units/>"), units));
    EXPECT_EQ(units, "kept");
    EXPECT_TRUE(GetUnits(Document("<S><Units>mm</Units></S>"), units));
    EXPECT_EQ(units, "mm");
    EXPECT_TRUE(GetUnits("<Units>inch</Units>", units));  // the root is not looked at
    // The Units element here is the root, which is not examined, so "mm" from the call before
    // stays.
    EXPECT_EQ(units, "mm");
    wxString osUnit;
    EXPECT_TRUE(GetOSUnit(Document("<OSUnit>Point</OSUnit>"), osUnit));
    EXPECT_EQ(osUnit, "Point");
}

TEST(SampleServerDocument, OffersFetchbinsPapersAndCustomSizes)
{
    const wxString source = TestEnvironment("FB_SOURCE_DIR");
    // FB_SOURCE_DIR is empty when the test runs outside CTest.
    ASSERT_FALSE(source.empty()) << "run under CTest";
    wxString text;
    wxFFile file(source + "/samples/server.xml", "rb");
    ASSERT_TRUE(file.IsOpened() && file.ReadAll(&text, wxConvUTF8));

    EXPECT_EQ(HasFetchbinsFeature(text), 1);
    std::vector<SheetInfoEntry> papers;
    ASSERT_TRUE(ParseSheetInfo(text, papers));
    std::vector<wxString> names;
    for (const SheetInfoEntry& paper : papers) {
        names.push_back(paper.PaperName);
        // The page layer takes Top as the lower y of the printable area and Bottom as the upper.
        EXPECT_GT(paper.Bottom, paper.Top) << paper.PaperName;
        EXPECT_GT(paper.Right, paper.Left) << paper.PaperName;
        EXPECT_LE(paper.Bottom, paper.Height) << paper.PaperName;
        EXPECT_LE(paper.Right, paper.Width) << paper.PaperName;
    }
    // The sample's papers in document order; papers[3] below is Letter.
    EXPECT_EQ(names, (std::vector<wxString>{"A4", "A3", "A5", "Letter", "Legal", "Tabloid"}));
    EXPECT_DOUBLE_EQ(papers[0].Width, 595);
    EXPECT_DOUBLE_EQ(papers[3].Height, 792);

    CustomPageSizeLimits limits;
    ASSERT_TRUE(ParseCustomPageSizeInfo(text, limits));
    EXPECT_LT(limits.MinMediaWidth, limits.MaxMediaWidth);
    EXPECT_LT(limits.MinMediaHeight, limits.MaxMediaHeight);
    EXPECT_GT(limits.LeftHWMargin, 0);
    wxString units;
    ASSERT_TRUE(GetUnits(text, units));
    EXPECT_EQ(units, "mm");
}
