// The Folder.cfg record: the attribute walk, the paths, and a written file read back.
#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include "Plugin/common/folder/FetchbinInfo.h"
#include "Plugin/common/folder/FolderConfigWriter.h"
#include "FolderFiles.h"

namespace {

// Every attribute the reader knows, each given a value. The flags are "1" and the strings differ
// from Prior's "prior", so a field that was read can be told apart from one left untouched.
const char* const everyAttribute =
    "name=\"Scans\" description=\"d\" server_ip=\"10.0.0.9\" server_name=\"Press\" Enable=\"1\" "
    "BaseVirtualPrinter=\"bvp\" BaseVirtualPrinterName=\"bvpn\" BaseVirtualPrinterDisplayName=\"bvpd\" "
    "FBPresetName=\"preset\" Centralized=\"1\" Isjobpresetattached=\"1\" IsCustomInterval=\"1\" "
    "TimeInterval=\"30\" PPDVersion=\"3.1\" ServerTypeAndJPDefaultKeyInfo=\"info\" "
    "server_version=\"42\" server_textversion=\"4.2\" server_type=\"Fiery\" Fastkit=\"kit\" "
    "Fastkit_Supported=\"1\" Fastkit_Enabled=\"1\" IsWidthBased=\"1\" Jobsmith_Supported=\"1\" "
    "Jobsmith=\"1\" JobsmithRule=\"rule\" JobsmithRuleDisplayValue=\"Rule\"";

// A record whose every field differs from what the documents below hold.
FetchbinInfo Prior()
{
    // Only the fields from Centralized onward, server_version and inputFormats are set, because
    // those are the ones the tests expect a read to leave alone or to overwrite.
    FetchbinInfo info;
    info.Centralized = info.Isjobpresetattached = info.IsCustomInterval = false;
    info.TimeInterval = info.PPDVersion = info.ServerTypeAndJPDefaultKeyInfo = "prior";
    info.server_version = 7;
    info.server_textversion = info.Fastkit = info.JobsmithRule = info.JobsmithRuleDisplayValue = "prior";
    // One entry, so a read that clears the list shows up as an empty vector.
    info.inputFormats = {{"Prior", "PRIOR"}};
    return info;
}

// Removes `name="value"` and the space after it. For `Enable="1" BaseVirtualPrinter=...`, start is
// at E and end at the quote after 1, and erasing end+2-start characters also removes that space.
// The name must occur in attributes.
std::string Without(std::string attributes, const std::string& name)
{
    const auto start = attributes.find(name + "=\"");
    // The search starts past `name="`, so it finds the closing quote and not the opening one.
    const auto end = attributes.find('"', start + name.size() + 2);
    // For the last attribute end+2 runs past the string; erase then stops at the end, and only the
    // space before the attribute remains.
    return attributes.erase(start, end + 2 - start);
}

// folder is declared before path, so it is built first; path's initializer depends on that order.
class FolderConfig : public testing::Test {
protected:
    // The root is named "Anything", so these reads do not depend on the root element's name. The
    // record starts as Prior() so fields the reader skips keep "prior", 7 or false.
    FetchbinInfo ReadRoot(const std::string& attributes, const std::string& body = "")
    {
        // Each call overwrites the same Folder.cfg, so one test can call ReadRoot repeatedly.
        WriteText(path, "<?xml version=\"1.0\"?><Anything " + attributes + ">" + body + "</Anything>");
        FetchbinInfo info = Prior();
        // 1 means the file parsed. AbsentOrBrokenFiles shows 0 for a missing file and -1 for an
        // unparseable one.
        EXPECT_EQ(ReadFetchbinInfo(path, info), 1);
        return info;
    }

    TempFolder folder;
    const std::string path = In(folder, "Folder.cfg");
};

TEST_F(FolderConfig, EveryAttributeIsRead)
{
    const FetchbinInfo info = ReadRoot(everyAttribute);
    EXPECT_EQ(info.name, "Scans");
    EXPECT_TRUE(info.Enable);
    EXPECT_TRUE(info.Centralized);
    EXPECT_EQ(info.server_version, 42);
    EXPECT_EQ(info.Fastkit, "kit");
    EXPECT_TRUE(info.Fastkit_Enabled);
    EXPECT_TRUE(info.IsWidthBased);
    EXPECT_TRUE(info.Jobsmith);
    EXPECT_EQ(info.JobsmithRule, "rule");
    EXPECT_EQ(info.JobsmithRuleDisplayValue, "Rule");
    // No InputFormatsSummary is present, yet Prior's entry is gone, so the read replaces the list
    // rather than appending to it.
    EXPECT_TRUE(info.inputFormats.empty());
}

TEST_F(FolderConfig, AMissingCentralizedEndsTheWalk)
{
    // FBPresetName comes before Centralized in the walk and is read. Every field from Centralized
    // on keeps Prior's value, so one missing attribute stops the rest. Centralized stays false
    // only because Prior set it that way.
    const FetchbinInfo info = ReadRoot(Without(everyAttribute, "Centralized"));
    EXPECT_EQ(info.FBPresetName, "preset");
    EXPECT_FALSE(info.Centralized);
    EXPECT_FALSE(info.Isjobpresetattached);
    EXPECT_FALSE(info.IsCustomInterval);
    EXPECT_EQ(info.TimeInterval, "prior");
    EXPECT_EQ(info.PPDVersion, "prior");
    EXPECT_EQ(info.ServerTypeAndJPDefaultKeyInfo, "prior");
    EXPECT_EQ(info.server_version, 7);
    EXPECT_EQ(info.JobsmithRule, "prior");
    EXPECT_EQ(info.JobsmithRuleDisplayValue, "prior");
}

TEST_F(FolderConfig, AMissingServerVersionIsMinusOneAndTheWalkGoesOn)
{
    // Unlike Centralized, a missing server_version becomes -1, and the attributes after it are
    // still read.
    const FetchbinInfo info = ReadRoot(Without(everyAttribute, "server_version"));
    EXPECT_EQ(info.server_version, -1);
    EXPECT_EQ(info.server_textversion, "4.2");
    EXPECT_EQ(info.JobsmithRuleDisplayValue, "Rule");
}

TEST_F(FolderConfig, OptionalAttributesAndTheRuleFallback)
{
    // IsWidthBased, Jobsmith_Supported and Jobsmith are removed and the read still returns 1, so
    // they are optional. With JobsmithRuleDisplayValue gone, the display value falls back to
    // JobsmithRule's text.
    std::string attributes = Without(everyAttribute, "IsWidthBased");
    attributes = Without(Without(attributes, "Jobsmith_Supported"), "Jobsmith");
    const FetchbinInfo info = ReadRoot(Without(attributes, "JobsmithRuleDisplayValue"));
    EXPECT_EQ(info.JobsmithRule, "rule");
    EXPECT_EQ(info.JobsmithRuleDisplayValue, "rule");

    // Without JobsmithRule, neither JobsmithRule nor its display value is written over.
    const FetchbinInfo noRule = ReadRoot(Without(everyAttribute, "JobsmithRule"));
    EXPECT_EQ(noRule.JobsmithRule, "prior");
    EXPECT_EQ(noRule.JobsmithRuleDisplayValue, "prior");
}

TEST_F(FolderConfig, FlagsAndNumbers)
{
    struct Case {
        const char* attribute;
        const char* text;
        // A pointer to member lets one table check different bool fields.
        bool FetchbinInfo::*field;
        bool expected;
    };
    // A flag is true for text that starts with a nonzero integer. "1 ", "2" and "-1" give true. A
    // leading space, "0" or a word gives false.
    const Case cases[] = {
        {"Enable", "1 ", &FetchbinInfo::Enable, true},
        {"Enable", " 1", &FetchbinInfo::Enable, false},
        {"Enable", "true", &FetchbinInfo::Enable, false},
        {"Fastkit_Supported", "2", &FetchbinInfo::Fastkit_Supported, true},
        {"Fastkit_Supported", "0", &FetchbinInfo::Fastkit_Supported, false},
        {"Fastkit_Supported", "yes", &FetchbinInfo::Fastkit_Supported, false},
        {"Jobsmith", "-1", &FetchbinInfo::Jobsmith, true},
    };
    for (const Case& c : cases) {
        // The attribute is removed and then appended at the end. It is still read there, so the
        // reader looks attributes up by name, not by position.
        std::string attributes = Without(everyAttribute, c.attribute);
        attributes += std::string(" ") + c.attribute + "=\"" + c.text + "\"";
        EXPECT_EQ(ReadRoot(attributes).*c.field, c.expected) << c.attribute << "=\"" << c.text << "\"";
    }
    // A word, empty text, or 99999999999 (too big for a 32-bit int) all give -1, the same as a
    // missing attribute.
    for (const char* notANumber : {"four", "", "99999999999"}) {
        const std::string attributes = Without(everyAttribute, "server_version") + " server_version=\"" + notANumber + "\"";
        EXPECT_EQ(ReadRoot(attributes).server_version, -1) << notANumber;
    }
}

TEST_F(FolderConfig, ARootWithoutAttributesReadsOnlyTheInputFormats)
{
    // With no attributes, the walk stops at the very first one, but InputFormatsSummary is still
    // found, even nested under Deep. X has a DisplayName but no ShortName and yields an entry with
    // both fields empty. Z, which has no attributes, and the text node add no entry.
    const FetchbinInfo info = ReadRoot("", "<Deep><InputFormatsSummary><InputFormat ShortName=\"TIF\" DisplayName=\"TIFF\"/>"
                                           "<X DisplayName=\"no short name\"/><Y ShortName=\"PDF\"/>"
                                           "<Z/>text</InputFormatsSummary></Deep>");
    // server_version and TimeInterval still hold Prior's values, which shows the attribute walk
    // stopped at once.
    EXPECT_EQ(info.server_version, 7);
    EXPECT_EQ(info.TimeInterval, "prior");
    ASSERT_EQ(info.inputFormats.size(), 3u);
    EXPECT_EQ(info.inputFormats[0].ShortName, "TIF");
    EXPECT_EQ(info.inputFormats[0].DisplayName, "TIFF");
    EXPECT_EQ(info.inputFormats[1].ShortName, "");
    EXPECT_EQ(info.inputFormats[1].DisplayName, "");
    EXPECT_EQ(info.inputFormats[2].ShortName, "PDF");
    EXPECT_EQ(info.inputFormats[2].DisplayName, "");
}

// The missing file, the truncated tag and the empty file all leave the record as it was, including
// its one input format.
TEST_F(FolderConfig, AbsentOrBrokenFiles)
{
    FetchbinInfo info = Prior();
    EXPECT_EQ(ReadFetchbinInfo(In(folder, "absent.cfg"), info), 0);
    WriteText(path, "<Fetchbin name=\"x\"");
    EXPECT_EQ(ReadFetchbinInfo(path, info), -1);
    WriteText(path, "");
    EXPECT_EQ(ReadFetchbinInfo(path, info), -1);
    EXPECT_EQ(info.TimeInterval, "prior");
    EXPECT_EQ(info.inputFormats.size(), 1u);
}

TEST_F(FolderConfig, PathsAreTakenFromTheFirstAttribute)
{
    WriteText(path, "<Fetchbin><Outer><Paths><Workfolder dir=\"/w\" path=\"/ignored\"/>"
                    "<Failfolder path=\"/f\"/><Movefolder/><Nested><Fetchbin path=\"/deep\"/></Nested>"
                    "</Paths></Outer></Fetchbin>");
    // The aggregate order is Failfolder, Workfolder, Movefolder, Fetchbin, which matches the /f,
    // /w, /m, /b mapping in the written file below.
    FetchbinPaths paths{"fail", "work", "move", "fetchbin"};
    ReadPaths(path, paths);
    // Each element gives the value of its first attribute, whatever that attribute is called:
    // "dir" wins over "path". Paths itself is found even though it sits under Outer.
    EXPECT_EQ(paths.Workfolder, "/w");
    EXPECT_EQ(paths.Failfolder, "/f");
    // Movefolder has no attribute, so the prior value stays.
    EXPECT_EQ(paths.Movefolder, "move");
    EXPECT_EQ(paths.Fetchbin, "fetchbin");  // only direct children of Paths count
}

TEST_F(FolderConfig, AWrittenFileHasTheFixedOrder)
{
    FetchbinInfo info;
    info.name = "A & B";
    info.server_version = 3;
    info.Enable = true;
    // The initializer order is display name, then short name; the file below shows ShortName="TIF"
    // DisplayName="TIFF image".
    info.inputFormats = {{"TIFF image", "TIF"}};
    const FetchbinPaths paths{"/f", "/w", "/m", "/b"};
    wxString written;
    // The job setting triple becomes Value, KeyDisplayValue and LocDisplayValue. The filter node
    // has an empty name, and the expected text below has no FilterSetting element.
    WriteFolderConfig(path, info, {{"PageSize", {"A4", "A4", "A4"}}}, paths,
                      wxXmlNode(wxXML_ELEMENT_NODE, wxString()), {}, {}, written);
    EXPECT_EQ(written, path);
    // Attributes follow the writer's fixed order, not the record's, and "&" is escaped. No
    // Jobsmith attributes appear because Jobsmith_Supported is false. Empty impose and preflight
    // settings still give empty elements.
    EXPECT_EQ(ReadText(path),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Fetchbin name=\"A &amp; B\" description=\"\" server_ip=\"\" server_name=\"\" "
              "server_version=\"3\" server_textversion=\"\" server_type=\"\" BaseVirtualPrinter=\"\" "
              "BaseVirtualPrinterName=\"\" BaseVirtualPrinterDisplayName=\"\" FBPresetName=\"\" "
              "PPDVersion=\"\" ServerTypeAndJPDefaultKeyInfo=\"\" Fastkit_Supported=\"0\" "
              "Fastkit_Enabled=\"0\" Fastkit=\"\" IsWidthBased=\"0\" Jobsmith_Supported=\"0\" "
              "Enable=\"1\" Centralized=\"0\" Isjobpresetattached=\"0\" IsCustomInterval=\"0\" "
              "TimeInterval=\"\">\n"
              "  <InputFormatsSummary>\n"
              "    <InputFormat ShortName=\"TIF\" DisplayName=\"TIFF image\"/>\n"
              "  </InputFormatsSummary>\n"
              "  <Paths>\n"
              "    <Failfolder path=\"/f\"/>\n"
              "    <Workfolder path=\"/w\"/>\n"
              "    <Movefolder path=\"/m\"/>\n"
              "    <Fetchbin path=\"/b\"/>\n"
              "  </Paths>\n"
              "  <JobSetting>\n"
              "    <KEYVALUE Key=\"PageSize\" Value=\"A4\" KeyDisplayValue=\"A4\" LocDisplayValue=\"A4\"/>\n"
              "  </JobSetting>\n"
              "  <ImposeSetting/>\n"
              "  <PreflightSettings/>\n"
              "</Fetchbin>\n");
}

TEST_F(FolderConfig, AWrittenFileReadsBackTheSame)
{
    FetchbinInfo info;
    // A non-ASCII name and a description full of markup characters test that escaping and UTF-8
    // survive the round trip.
    info.name = wxString::FromUTF8("Scans \xC3\xA9t\xC3\xA9");
    info.description = "<all> & \"quoted\"";
    info.server_ip = "10.0.0.9";
    info.server_name = "Press";
    info.server_version = 42;
    info.BaseVirtualPrinter = "bvp";
    info.BaseVirtualPrinterName = "bvpn";
    info.BaseVirtualPrinterDisplayName = "bvpd";
    info.Enable = info.Centralized = info.Isjobpresetattached = info.IsCustomInterval = true;
    info.inputFormats = {{"TIFF image", "TIF"}, {"", "PDF"}};
    info.TimeInterval = "30";
    info.FBPresetName = "preset";
    info.PPDVersion = "3.1";
    info.ServerTypeAndJPDefaultKeyInfo = "info";
    info.server_textversion = "4.2";
    info.server_type = "Fiery";
    info.Fastkit_Supported = info.Fastkit_Enabled = info.IsWidthBased = true;
    info.Fastkit = "kit";
    info.Jobsmith_Supported = info.Jobsmith = true;
    info.JobsmithRule = "rule";
    info.JobsmithRuleDisplayValue = "Rule";
    const FetchbinPaths paths{"/f", "/w", "/m", wxString::FromUTF8("/b \xC3\xA9")};
    // "b" and "B" differ only in case, and both survive the round trip (size 2). Preflight repeats
    // key "k", and both entries are kept.
    const JobSettingMap job{{"b", {"1", "one", "eins"}}, {"B", {"2", "", ""}}};
    const ImposeSettingMap impose{{"N", {"1", "n"}}};
    const PreflightList preflight{{"k", "1"}, {"k", "2"}};
    wxXmlNode filter(wxXML_ELEMENT_NODE, "FilterSetting");
    // filter takes ownership of inner through AddChild, and wxXmlNode deletes its children when it
    // is destroyed.
    auto* inner = new wxXmlNode(wxXML_ELEMENT_NODE, "TIFF");
    inner->AddAttribute("Mode", "x");
    inner->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), "text"));
    filter.AddChild(inner);
    wxString written;
    WriteFolderConfig(In(folder, "first.cfg"), info, job, paths, filter, impose, preflight, written);

    const std::string first = In(folder, "first.cfg");
    FetchbinInfo readInfo;
    FetchbinPaths readPaths;
    JobSettingMap readJob;
    ImposeSettingMap readImpose;
    PreflightList readPreflight;
    wxXmlNode readFilter(wxXML_ELEMENT_NODE, wxString());
    ASSERT_EQ(ReadFetchbinInfo(first, readInfo), 1);
    ReadPaths(first, readPaths);
    ReadJobSettings(first, readJob);
    ReadImposeSettings(first, readImpose);
    ReadPreflightSettings(first, readPreflight);
    ReadFilterSetting(first, readFilter);
    EXPECT_EQ(readInfo.name, info.name);
    EXPECT_EQ(readInfo.description, info.description);
    EXPECT_EQ(readPaths.Fetchbin, paths.Fetchbin);
    EXPECT_EQ(readJob.size(), 2u);
    EXPECT_EQ(readPreflight.size(), 2u);
    // Whatever a reader dropped would be missing from the second file.
    WriteFolderConfig(In(folder, "second.cfg"), readInfo, readJob, readPaths, readFilter, readImpose,
                      readPreflight, written);
    // The two files are compared byte for byte, so every reader and the writer agree on each value
    // and on the element order.
    EXPECT_EQ(ReadText(In(folder, "second.cfg")), ReadText(first));
    // The filter subtree is copied as it is, with its attribute and text content.
    EXPECT_NE(ReadText(first).find("<TIFF Mode=\"x\">text</TIFF>"), std::string::npos);
}

TEST_F(FolderConfig, JobsmithAttributesOnlyWhenSupported)
{
    FetchbinInfo info;
    info.Jobsmith = true;
    info.JobsmithRule = "rule";
    wxString written;
    const wxXmlNode none(wxXML_ELEMENT_NODE, wxString());
    WriteFolderConfig(path, info, {}, {}, none, {}, {}, written);
    // Jobsmith and its rule are set, but without Jobsmith_Supported none of the Jobsmith
    // attributes are written.
    EXPECT_EQ(ReadText(path).find("Jobsmith="), std::string::npos);
    EXPECT_EQ(ReadText(path).find("JobsmithRule"), std::string::npos);

    info.Jobsmith_Supported = true;
    WriteFolderConfig(path, info, {}, {}, none, {}, {}, written);
    // Once supported, the Jobsmith attributes follow Jobsmith_Supported and come before Enable.
    // The display value is written empty, so the rule fallback applies only when reading.
    EXPECT_NE(ReadText(path).find("Jobsmith_Supported=\"1\" Jobsmith=\"1\" JobsmithRule=\"rule\" "
                                  "JobsmithRuleDisplayValue=\"\" Enable"),
              std::string::npos);
}

}  // namespace
