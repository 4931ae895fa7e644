/*
 * Checks how the TIFF filter keeps its key/value settings in XML. StoreSettings writes one UI
 * element under the given parent, with one text child per entry. RestoreSettings reads the first
 * UI element below a node into the same map. Job-settings loading also sets the output and merge
 * flags and derives the page layout. Helpers turn the stored UI element into a std::map, so whole
 * settings compare at once in key order.
 */
#include <gtest/gtest.h>
#include <map>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include "Plugin/common/core/xml/FindElement.h"
#include "tests/tiff/TestFilter.h"

namespace {

using Entries = std::map<wxString, wxString>;

// Each entry must be an element with exactly one text child. A missing child is recorded as "<no
// text node>", so the map comparison fails as well.
Entries EntriesOf(const wxXmlNode* ui)
{
    Entries entries;
    for (const wxXmlNode* entry = ui->GetChildren(); entry; entry = entry->GetNext()) {
        EXPECT_EQ(entry->GetType(), wxXML_ELEMENT_NODE);
        const wxXmlNode* text = entry->GetChildren();
        EXPECT_TRUE(text && text->GetType() == wxXML_TEXT_NODE && !text->GetNext()) << entry->GetName();
        entries[entry->GetName()] = text ? text->GetContent() : wxString("<no text node>");
    }
    return entries;
}

// Stores the filter's settings under a fresh parent and returns the "UI" entries.
Entries Stored(TIFF& filter)
{
    wxXmlNode parent(wxXML_ELEMENT_NODE, "FilterSetting");
    EXPECT_EQ(filter.StoreSettings(&parent), 0);
    const wxXmlNode* ui = parent.GetChildren();
    // StoreSettings must add exactly one child, and it must be named UI.
    EXPECT_TRUE(ui && ui->GetName() == "UI" && !ui->GetNext());
    return ui ? EntriesOf(ui) : Entries();
}

// A new filter stores exactly these three entries.
const Entries defaults = {{"COMBINEALLFILES", "0"}, {"OUTPUTFILETYPEPS", "0"}, {"OUTPUTFILETYPETIFF", "1"}};

}  // namespace

TEST(Settings, FreshObjectStoresTheThreeDefaults)
{
    TIFF filter;
    EXPECT_EQ(Stored(filter), defaults);
}

// Unknown keys survive, the escaped "&lt;" and "&gt;" come back as "<" and ">", and EMPTY is
// dropped because it has no child.
TEST(Settings, RoundTripThroughTheUIElement)
{
    TIFF filter;
    auto document = ParseXml(
        "<Folder><FilterSetting><UI><DEFAULTPAGESIZE>A4</DEFAULTPAGESIZE>"
        "<IMAGEPOSITION>Top Left</IMAGEPOSITION><FORCEPAGESIZEX>595.000000</FORCEPAGESIZEX>"
        "<PAGESIZE_COMMAND>&lt;&lt;/PageSize [595 842]&gt;&gt; setpagedevice</PAGESIZE_COMMAND>"
        "<UNKNOWNKEY>kept as it is</UNKNOWNKEY><EMPTY/></UI></FilterSetting></Folder>");
    // The UI element sits two levels down, below Folder and FilterSetting, and is still found.
    EXPECT_EQ(filter.RestoreSettings(document->GetRoot()), 0);

    Entries expected = defaults;
    expected["DEFAULTPAGESIZE"] = "A4";
    expected["IMAGEPOSITION"] = "Top Left";
    expected["FORCEPAGESIZEX"] = "595.000000";
    expected["PAGESIZE_COMMAND"] = "<</PageSize [595 842]>> setpagedevice";
    expected["UNKNOWNKEY"] = "kept as it is";
    EXPECT_EQ(Stored(filter), expected);

    // What is stored restores to the same map in a new object, also through text.
    wxXmlDocument saved;
    // The store, save to text, parse and restore round trip must give the same map in a new
    // object.
    saved.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "FilterSetting"));
    ASSERT_EQ(filter.StoreSettings(saved.GetRoot()), 0);
    wxStringOutputStream text;
    ASSERT_TRUE(saved.Save(text));
    TIFF restored;
    auto reread = ParseXml(text.GetString());
    restored.RestoreSettings(reread->GetRoot());
    EXPECT_EQ(Stored(restored), expected);
}

TEST(Settings, KeysCreatedByReadsAreStoredEmpty)
{
    TIFF filter;
    // With an empty map no mode holds, so each mode's flag key is read and created alongside the
    // page keys.
    filter.DerivePageLayout();
    const Entries stored = Stored(filter);
    for (const char* key : {"DEFAULTPAGESIZE", "ORIGINALSIZE", "CUSTOMSIZE", "FORCERESOLUTION",
                            "FORCEAUTOSCALE", "IMAGEPOSITION", "FORCEPAGESIZEX", "FORCEPAGESIZEY",
                            "IMAGEEABLESIZELLX", "IMAGEEABLESIZELLY", "IMAGEEABLESIZEURX",
                            "IMAGEEABLESIZEURY", "AUTOROTATE"}) {
        ASSERT_EQ(stored.count(key), 1u) << key;
        // EntriesOf expects a text child, so an empty value must be written as an empty text node,
        // not as an entry with no child.
        EXPECT_EQ(stored.at(key), "") << key;
    }
    EXPECT_EQ(stored.at("OUTPUTFILETYPETIFF"), "1");
}

TEST(Settings, RestoreRules)
{
    TIFF filter;
    // The last child node of an entry wins; an entry without children adds nothing; only the
    // first "UI" element counts, wherever it is below the node.
    auto document = ParseXml(
        "<S><Other><UI><A>first</A><A><![CDATA[second]]></A><B/><C>one<!--c-->two</C>"
        "<COMBINEALLFILES>1</COMBINEALLFILES></UI></Other><More><UI><D>later</D></UI></More></S>");
    filter.RestoreSettings(document->GetRoot());
    const Entries stored = Stored(filter);
    // A's second child is CDATA, and it counts like text.
    EXPECT_EQ(stored.at("A"), "second");
    EXPECT_EQ(stored.count("B"), 0u);
    // The comment splits C's text in two, and only the last part, "two", is kept.
    EXPECT_EQ(stored.at("C"), "two");
    EXPECT_EQ(stored.count("D"), 0u);
    EXPECT_EQ(stored.at("COMBINEALLFILES"), "1");
    EXPECT_FALSE(filter.IsMergeEnabled());  // only LoadJobSettings sets the flags

    // No "UI" element, no node at all: not an error, nothing changes.
    auto empty = ParseXml("<S><ui><A>x</A></ui></S>");
    EXPECT_EQ(filter.RestoreSettings(empty->GetRoot()), 0);
    EXPECT_EQ(filter.RestoreSettings(nullptr), 0);
    EXPECT_EQ(Stored(filter), stored);
    // With no node, job loading still succeeds and the layout keeps its default page width of 595.
    EXPECT_EQ(filter.LoadJobSettings(nullptr), 0);
    EXPECT_EQ(filter.GetLayout().pageWidth, 595);
}

// Flags come only from entries that are exactly "1". A loaded "true" turns the TIFF output off,
// because it replaces the default "1".
TEST(Settings, LoadJobSettingsSetsTheFlags)
{
    struct Case {
        const char* entries;
        bool postScript, tiff, merge;
    } cases[] = {
        {"<COMBINEALLFILES>1</COMBINEALLFILES>", false, true, true},
        {"<OUTPUTFILETYPETIFF>0</OUTPUTFILETYPETIFF><OUTPUTFILETYPEPS>1</OUTPUTFILETYPEPS>", true, false, false},
        {"<OUTPUTFILETYPETIFF>true</OUTPUTFILETYPETIFF><COMBINEALLFILES>yes</COMBINEALLFILES>", false, false, false},
        {"", false, true, false},
    };
    for (const Case& c : cases) {
        TIFF filter;
        LoadJobSettingsFromText(filter, wxString("<S><UI>") + c.entries + "</UI></S>");
        EXPECT_EQ(filter.IsOutputPostScript(), c.postScript) << c.entries;
        EXPECT_EQ(filter.IsOutputTiff(), c.tiff) << c.entries;
        EXPECT_EQ(filter.IsMergeEnabled(), c.merge) << c.entries;
    }
}

TEST(Settings, LoadJobSettingsDerivesTheLayout)
{
    TIFF filter;
    LoadJobSettingsFromText(filter, "<S><UI><FORCEPAGESIZEX>612.000000</FORCEPAGESIZEX>"
                                    "<FORCEPAGESIZEY></FORCEPAGESIZEY><FORCEAUTOSCALE>1</FORCEAUTOSCALE>"
                                    "</UI></S>");
    EXPECT_DOUBLE_EQ(filter.GetLayout().pageWidth, 612);
    EXPECT_DOUBLE_EQ(filter.GetLayout().pageHeight, 843);  // empty text keeps the default
    EXPECT_TRUE(filter.GetLayout().autoScale);
}

TEST(Settings, StoreWithoutParentFails)
{
    TIFF filter;
    // Without a parent the call returns -1 instead of 0.
    EXPECT_EQ(filter.StoreSettings(nullptr), -1);
}
