// The four settings sections of a Folder.cfg: read by position, written in key order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include "Plugin/common/folder/SettingsSections.h"
#include "FolderFiles.h"

namespace {

std::string Document(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Fetchbin>" + body + "</Fetchbin>\n";
}

// The sections written under a bare root, as text.
std::string Written(const std::function<void(wxXmlNode*)>& write)
{
    // The root is named Fetchbin like the files read above, and the document owns it once set.
    // Saving without indentation puts the whole tree on one line, so the expected strings compare
    // character for character.
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Fetchbin"));
    write(document.GetRoot());
    wxStringOutputStream text;
    document.Save(text, wxXML_NO_INDENTATION);
    return text.GetString().ToStdString();
}

class SettingsSections : public testing::Test {
protected:
    TempFolder folder;
    // path is declared after folder, so folder already exists when In builds the path from it;
    // swapping the two members would read folder before it is constructed.
    const std::string path = In(folder, "Folder.cfg");
};

TEST_F(SettingsSections, JobSettingIsReadByPositionFirstKeyWins)
{
    // Positional reading, traced. Duplex comes from its first entry, and the later Off entry is
    // ignored. Short has two attributes, so its display values stay empty. The swapped entry gives
    // key swapped and value names. Lonely has one attribute and yields nothing. The text and
    // comment nodes are skipped. Other gives key x, value y, display z and localised w, and its
    // fifth attribute is dropped.
    WriteText(path, Document("<Paths/><JobSetting>"
                             "<KEYVALUE Key=\"Duplex\" Value=\"On\" KeyDisplayValue=\"Two-sided\" LocDisplayValue=\"Recto verso\"/>"
                             "<KEYVALUE Key=\"Short\" Value=\"only two\"/>"
                             "<KEYVALUE Value=\"swapped\" Key=\"names\"/>"
                             "<KEYVALUE Key=\"Duplex\" Value=\"Off\"/>"
                             "<KEYVALUE Key=\"Lonely\"/>"
                             "text between<!-- a comment -->"
                             "<Other A=\"x\" B=\"y\" C=\"z\" D=\"w\" E=\"ignored\"/>"
                             "</JobSetting>"));
    // The Stale entry must vanish: a section that is present replaces the map's contents, leaving
    // exactly Duplex, Short, swapped and x, hence the size of 4.
    JobSettingMap settings{{"Stale", {"1", "2", "3"}}};
    ReadJobSettings(path, settings);

    ASSERT_EQ(settings.size(), 4u);
    EXPECT_EQ(settings["Duplex"].Value, "On");
    EXPECT_EQ(settings["Duplex"].KeyDisplayValue, "Two-sided");
    EXPECT_EQ(settings["Duplex"].LocDisplayValue, "Recto verso");
    EXPECT_EQ(settings["Short"].Value, "only two");
    EXPECT_EQ(settings["Short"].KeyDisplayValue, "");
    EXPECT_EQ(settings["Short"].LocDisplayValue, "");
    EXPECT_EQ(settings["swapped"].Value, "names");  // the first attribute is the key
    EXPECT_EQ(settings["x"].Value, "y");            // the element's name is not looked at
    EXPECT_EQ(settings["x"].LocDisplayValue, "w");
    EXPECT_EQ(settings.count("Lonely"), 0u);
}

TEST_F(SettingsSections, MissingSectionKeepsTheContainersEmptySectionEmptiesThem)
{
    const JobSettingMap job{{"Kept", {"v", "k", "l"}}};
    const ImposeSettingMap impose{{"Kept", {"v", "k"}}};
    const PreflightList preflight{{"Kept", "v"}};
    // Named Mine so that any read that touched the node would show in its name.
    wxXmlNode filter(wxXML_ELEMENT_NODE, "Mine");

    // Three ways of finding no section: a document without it, text that is not XML, and an empty
    // file. Each must leave every container and the filter node as they were.
    for (const std::string& text : {Document("<Paths/>"), std::string("not xml"), std::string()}) {
        WriteText(path, text);
        JobSettingMap readJob = job;
        ImposeSettingMap readImpose = impose;
        PreflightList readPreflight = preflight;
        ReadJobSettings(path, readJob);
        ReadImposeSettings(path, readImpose);
        ReadPreflightSettings(path, readPreflight);
        ReadFilterSetting(path, filter);
        EXPECT_EQ(readJob.size(), 1u) << text;
        EXPECT_EQ(readImpose.size(), 1u) << text;
        EXPECT_EQ(readPreflight.size(), 1u) << text;
        EXPECT_EQ(filter.GetName(), "Mine") << text;
    }

    // Sections that are present but empty clear the containers, unlike the missing ones above.
    WriteText(path, Document("<JobSetting/><ImposeSetting/><PreflightSettings/>"));
    JobSettingMap readJob = job;
    ImposeSettingMap readImpose = impose;
    PreflightList readPreflight = preflight;
    ReadJobSettings(path, readJob);
    ReadImposeSettings(path, readImpose);
    ReadPreflightSettings(path, readPreflight);
    EXPECT_TRUE(readJob.empty());
    EXPECT_TRUE(readImpose.empty());
    EXPECT_TRUE(readPreflight.empty());

    JobSettingMap untouched = job;
    // A file that does not exist counts as a missing section.
    ReadJobSettings(In(folder, "absent.cfg"), untouched);
    EXPECT_EQ(untouched.size(), 1u);
}

TEST_F(SettingsSections, ImposeAndPreflightAreReadByPosition)
{
    // ImposeSetting sits inside Deep, so the section is found below the root's direct children.
    // Impose entries keep two values, so Extra is dropped, and Alone, with one attribute, gives
    // nothing, which leaves 2 entries.
    WriteText(path, Document("<Deep><ImposeSetting>"
                             "<KEYVALUE Key=\"Sheet\" Value=\"A4\" KeyDisplayValue=\"Paper\" Extra=\"no\"/>"
                             "<KEYVALUE Key=\"Bare\" Value=\"1\"/><KEYVALUE Key=\"Alone\"/>"
                             "</ImposeSetting></Deep>"
                             "<PreflightSettings><Preflight Key=\"Fonts\" Value=\"embed\"/>"
                             "<Preflight Key=\"Fonts\" Value=\"check\"/><Preflight Key=\"NoValue\"/>"
                             "<Preflight/></PreflightSettings>"));
    ImposeSettingMap impose;
    ReadImposeSettings(path, impose);
    ASSERT_EQ(impose.size(), 2u);
    EXPECT_EQ(impose["Sheet"].Value, "A4");
    EXPECT_EQ(impose["Sheet"].KeyDisplayValue, "Paper");
    EXPECT_EQ(impose["Bare"].KeyDisplayValue, "");

    // Preflight entries form a list in document order: both Fonts entries stay, NoValue keeps an
    // empty Value, and the attribute-less Preflight adds nothing, giving 3.
    PreflightList preflight;
    ReadPreflightSettings(path, preflight);
    ASSERT_EQ(preflight.size(), 3u);
    EXPECT_EQ(preflight[0].Value, "embed");
    EXPECT_EQ(preflight[1].Key, "Fonts");
    EXPECT_EQ(preflight[1].Value, "check");
    EXPECT_EQ(preflight[2].Key, "NoValue");
    EXPECT_EQ(preflight[2].Value, "");
}

TEST(SettingsSectionWriters, WriteEveryAttributeInKeyOrder)
{
    // Keys are ordered by character code: B (0x42) before a (0x61) before b (0x62). Every job
    // entry gets all four attributes, the empty ones included.
    const JobSettingMap job{{"b", {"1", "", ""}}, {"a", {"2", "A", ""}}, {"B", {"3", "", "L"}}};
    EXPECT_EQ(Written([&](wxXmlNode* root) { WriteJobSettings(root, job); }),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Fetchbin><JobSetting>"
              "<KEYVALUE Key=\"B\" Value=\"3\" KeyDisplayValue=\"\" LocDisplayValue=\"L\"/>"
              "<KEYVALUE Key=\"a\" Value=\"2\" KeyDisplayValue=\"A\" LocDisplayValue=\"\"/>"
              "<KEYVALUE Key=\"b\" Value=\"1\" KeyDisplayValue=\"\" LocDisplayValue=\"\"/>"
              "</JobSetting></Fetchbin>\n");

    // Impose entries are written with three attributes; the preflight list keeps its own order and
    // its duplicate keys.
    const ImposeSettingMap impose{{"z", {"1", "Z"}}, {"Y", {"2", ""}}};
    const PreflightList preflight{{"k", "2"}, {"k", "1"}};
    EXPECT_EQ(Written([&](wxXmlNode* root) {
                  WriteImposeSettings(root, impose);
                  WritePreflightSettings(root, preflight);
                  // Writing empty containers still appends an empty section element after the
                  // earlier ones, rather than replacing them or writing nothing.
                  WriteImposeSettings(root, {});
                  WritePreflightSettings(root, {});
              }),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Fetchbin><ImposeSetting>"
              "<KEYVALUE Key=\"Y\" Value=\"2\" KeyDisplayValue=\"\"/>"
              "<KEYVALUE Key=\"z\" Value=\"1\" KeyDisplayValue=\"Z\"/></ImposeSetting>"
              "<PreflightSettings><Preflight Key=\"k\" Value=\"2\"/><Preflight Key=\"k\" Value=\"1\"/>"
              "</PreflightSettings><ImposeSetting/><PreflightSettings/></Fetchbin>\n");
}

TEST(SettingsSectionWriters, KeysSortByUtf16CodeUnits)
{
    // U+1F600 is a surrogate pair in UTF-16 (D83D DE00) and so sorts before U+FF21.
    const wxString emoji = wxString::FromUTF8("\xF0\x9F\x98\x80");
    const wxString fullWidthA = wxString::FromUTF8("\xEF\xBC\xA1");
    // By code point U+1F600 would come after U+FF21, and Z (0x5A) precedes z (0x7A) either way;
    // only the order of the keys is checked, so the values are left empty.
    const JobSettingMap job{{fullWidthA, {}}, {emoji, {}}, {"z", {}}, {"Z", {}}};
    std::vector<wxString> order;
    for (const auto& entry : job)
        order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<wxString>{"Z", "z", emoji, fullWidthA}));
}

TEST_F(SettingsSections, FilterSettingIsCopiedWholeOrNotAtAll)
{
    WriteText(path, Document("<FilterSetting Version=\"2\"><TIFF><Page Size=\"A4\">text</Page></TIFF>"
                             "<PDF/></FilterSetting>"));
    // The node starts with an empty name; after the read it carries the section's name,
    // attributes, nested elements and text, which the writer reproduces unchanged.
    wxXmlNode filter(wxXML_ELEMENT_NODE, wxString());
    ReadFilterSetting(path, filter);
    EXPECT_EQ(Written([&](wxXmlNode* root) { WriteFilterSetting(root, filter); }),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Fetchbin><FilterSetting Version=\"2\">"
              "<TIFF><Page Size=\"A4\">text</Page></TIFF><PDF/></FilterSetting></Fetchbin>\n");

    // A node with an empty name stands for no filter section, and writing it adds nothing, so the
    // root is saved self-closing.
    const wxXmlNode none(wxXML_ELEMENT_NODE, wxString());
    EXPECT_EQ(Written([&](wxXmlNode* root) { WriteFilterSetting(root, none); }),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Fetchbin/>\n");
}

}  // namespace
