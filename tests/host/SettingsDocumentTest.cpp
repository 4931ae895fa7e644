/*
 * Exercises the helpers that read and shape a fetchbin's settings XML. FindFilterUi locates the UI
 * node a filter should use, and BuildSettingsNode merges override pairs into a copy of that node.
 * SettingValue then reads single keys from the result. PrepareFilterSettings places and empties
 * the FilterSetting section of a Folder.cfg, and LoadXmlFile turns every kind of unreadable file
 * into a SettingsError whose message names the path.
 */
#include <gtest/gtest.h>

#include <wx/sstream.h>

#include "Plugin/common/core/xml/XmlLoad.h"
#include "host/config/SettingsDocument.h"
#include "TempFolder.h"

namespace {

// A failed load is only a non-fatal expectation that prints the text, so the test goes on with
// whatever the document holds.
std::unique_ptr<wxXmlDocument> Parse(const char* text)
{
    auto document = std::make_unique<wxXmlDocument>();
    wxStringInputStream stream(wxString::FromUTF8(text));
    EXPECT_TRUE(document->Load(stream, "UTF-8")) << text;
    return document;
}

// No overrides are given, so this reads the UI node as it stands. The "absent" default tells a
// missing key apart from an empty value.
wxString Value(const wxXmlNode* ui, const char* key)
{
    const auto settings = BuildSettingsNode(ui, {});
    return SettingValue(*settings, key, "absent");
}

TEST(FindFilterUi, PrefersTheFiltersOwnChildOfFilterSetting)
{
    // The stray top-level UI comes first in the document, yet the filter's own entry under
    // FilterSetting wins.
    const auto cfg = Parse(R"(<Fetchbin><UI><A>stray</A></UI><FilterSetting>
        <KYV.PDF.1><UI><A>pdf</A></UI></KYV.PDF.1><KYV.TIFF.1><UI><A>tiff</A></UI></KYV.TIFF.1>
        </FilterSetting></Fetchbin>)");
    EXPECT_EQ(Value(FindFilterUi(cfg->GetRoot(), "KYV.TIFF.1"), "A"), "tiff");
    EXPECT_EQ(Value(FindFilterUi(cfg->GetRoot(), "KYV.OTHER.1"), "A"), "stray");  // first UI anywhere

    const auto bare = Parse("<UI><OUTPUTFILETYPEPS>1</OUTPUTFILETYPEPS></UI>");
    // A document whose root is itself UI is found as well.
    EXPECT_EQ(Value(FindFilterUi(bare->GetRoot(), "KYV.TIFF.1"), "OUTPUTFILETYPEPS"), "1");
    EXPECT_EQ(FindFilterUi(Parse("<Fetchbin/>")->GetRoot(), "KYV.TIFF.1"), nullptr);
}

TEST(BuildSettingsNode, OverridesReplaceEveryElementOfTheirKeyInOrder)
{
    const auto doc = Parse("<UI><A>1</A><B>x</B><A>2</A><C/></UI>");
    // The two A elements collapse into one holding "3". D is given twice, and the later pair wins.
    const auto settings = BuildSettingsNode(doc->GetRoot(), {{"A", "3"}, {"D", "new"}, {"D", "newer"}});
    EXPECT_EQ(SettingValue(*settings, "A", ""), "3");
    EXPECT_EQ(SettingValue(*settings, "B", ""), "x");
    EXPECT_EQ(SettingValue(*settings, "C", "absent"), "absent");  // no text: the filter adds nothing
    EXPECT_EQ(SettingValue(*settings, "D", ""), "newer");
    int elementsA = 0;
    // The elements sit one level below the built node's first child. Counting those named A proves
    // that the override left a single element.
    for (const wxXmlNode* e = settings->GetChildren()->GetChildren(); e; e = e->GetNext())
        elementsA += e->GetName() == "A";
    EXPECT_EQ(elementsA, 1);
    // A null UI node with no overrides still builds a node, and every key in it is absent.
    EXPECT_EQ(SettingValue(*BuildSettingsNode(nullptr, {}), "A", "absent"), "absent");
}

TEST(PrepareFilterSettings, KeepsOneUiAndEveryOtherSection)
{
    const auto cfg = Parse(R"(<Fetchbin name="bin"><Paths/><JobSetting/><ImposeSetting/><PreflightSettings/></Fetchbin>)");
    wxXmlNode* holder = PrepareFilterSettings(*cfg, "KYV.TIFF.1");
    // This gives the section a child, so the second call can be seen to remove it.
    holder->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "UI"));
    // The section goes where Folder.cfg's writer puts it, before PreflightSettings.
    wxString order;
    for (const wxXmlNode* c = cfg->GetRoot()->GetChildren(); c; c = c->GetNext())
        order += c->GetName() + " ";
    EXPECT_EQ(order, "Paths JobSetting ImposeSetting FilterSetting PreflightSettings ");

    // A second call returns the existing section rather than adding another one.
    wxXmlNode* again = PrepareFilterSettings(*cfg, "KYV.TIFF.1");
    EXPECT_EQ(again, holder);
    EXPECT_EQ(again->GetChildren(), nullptr);  // the old UI is gone before StoreSettings appends
}

TEST(LoadXmlFile, NamesTheFileAndTheProblem)
{
    TempFolder t;
    // The A element is never closed.
    WriteText(t / "broken.xml", "<UI><A>1</UI>");
    WriteText(t / "empty.xml", "");
    std::string deep;
    // This builds 5000 nested elements, which must be refused like a malformed document.
    for (int level = 0; level < 5000; ++level)
        deep = "<a>" + deep + "</a>";
    WriteText(t / "deep.xml", deep);
    // The expected message names a 2 MB limit, and 1.5 times that is 3.0 MB. The nine tag bytes do
    // not show at one decimal.
    WriteText(t / "large.xml", "<UI>" + std::string(MAX_XML_BYTES * 3 / 2, ' ') + "</UI>");
    // A directory with an XML name must be reported as "not a file".
    std::filesystem::create_directories(t / "folder.xml");
    for (const auto& [name, problem] : std::vector<std::pair<std::string, std::string>>{
             {"missing.xml", "no such file"}, {"broken.xml", "not an XML document"},
             {"empty.xml", "not an XML document"}, {"folder.xml", "not a file"},
             {"deep.xml", "not an XML document"},
             {"large.xml", "3.0 MB, more than the 2 MB limit for an XML document"}}) {
        // Each file must throw. A normal return records a failure naming the file.
        try {
            LoadXmlFile(t / name);
            ADD_FAILURE() << name;
        } catch (const SettingsError& e) {
            EXPECT_EQ(std::string(e.what()), (t / name).string() + ": " + problem);
        }
    }
    // A non-ASCII value still loads.
    WriteText(t / "good.xml", "<UI><A>é</A></UI>");
    EXPECT_EQ(LoadXmlFile(t / "good.xml")->GetRoot()->GetName(), "UI");
}

}  // namespace
