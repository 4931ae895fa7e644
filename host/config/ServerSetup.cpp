/*
 * Connects the capability document to the plug-in and to page settings. ReadCapabilities gives the
 * text that every other function here parses. CheckRequiredFeatures compares it with the plug-in's
 * required features. PaperSettings turns a paper name into page keys, DefaultPaperSettings chooses
 * which name to use, and ServerLengthUnit reads the server's unit.
 */
#include "host/config/ServerSetup.h"

#include <fstream>
#include <iterator>

#include "Plugin/common/CapabilityDocument.h"
#include "Plugin/common/PageChoice.h"
#include "Plugin/common/PaperMapping.h"
#include "host/config/BuiltInCapabilities.h"
#include "host/config/SettingsDocument.h"
#include "host/text/WxText.h"
#include "host/text/Messages.h"

wxString ReadCapabilities(const std::string& path)
{
    if (path.empty())
        return wxString::FromUTF8(kBuiltInCapabilities);
    // The parsed document only validates the file; the text returned is the file's raw bytes, read
    // again.
    const auto document = LoadXmlFile(path);  // refuses what is not XML, with a reason
    std::ifstream in(path, std::ios::binary);
    return wxString::FromUTF8(std::string(std::istreambuf_iterator<char>(in), {}).c_str());
}

void CheckRequiredFeatures(const PluginInfo& info, const wxString& capabilities)
{
    wxString missing;
    for (const wxString& feature : info.requiredFeatures)
        if (!IsCapabilitySet(capabilities, feature))
            missing += (missing.empty() ? "" : ", ") + feature;
    if (!missing.empty())
        throw SettingsError(Formatted(Tr("the server capability document does not offer %s, which the %s filter requires"),
                                      Utf8(missing).c_str(), Utf8(info.displayName).c_str()));
}

std::vector<SettingOverride> PaperSettings(const wxString& capabilities, const std::string& name)
{
    // A page made for each image keeps the page keys as they are: they are not used.
    for (const ImagePageChoice& choice : ImagePageChoices()) {
        // Image page choices are matched before the server's papers, ignoring case, so they win
        // over a server paper of the same name.
        if (ToWx(name).IsSameAs(choice.optionName, false) || ToWx(name).IsSameAs(choice.storedName, false))
            return {{"DEFAULTPAGESIZE", choice.storedName}, {"CUSTOMPAGESIZE", "0"}};
    }
    std::vector<SheetInfoEntry> papers;
    ParseSheetInfo(capabilities, papers);
    std::string valid;
    for (const SheetInfoEntry& paper : papers) {
        const wxString wanted = ToWx(name);
        if (paper.PaperName.IsSameAs(wanted, false) || paper.PaperDisplayName.IsSameAs(wanted, false) ||
            (!paper.PaperAlias.empty() && paper.PaperAlias.IsSameAs(wanted, false))) {
            SettingsMap map;
            // Only the seven keys listed below are taken from the filled map, each with its name.
            ApplyPaperToSettings(paper, map);
            std::vector<SettingOverride> keys = {{"DEFAULTPAGESIZE", Utf8(paper.PaperName)},
                                                 {"CUSTOMPAGESIZE", "0"}};
            for (const char* key : {"FORCEPAGESIZEX", "FORCEPAGESIZEY", "IMAGEEABLESIZELLX", "IMAGEEABLESIZELLY",
                                    "IMAGEEABLESIZEURX", "IMAGEEABLESIZEURY", "PAGESIZE_COMMAND"})
                keys.push_back({key, Utf8(map[key])});
            return keys;
        }
        // Each paper that did not match is collected; since a match returns at once, reaching the
        // throw means all papers are listed, then the image choices.
        valid += (valid.empty() ? "" : ", ") + Utf8(paper.PaperName);
    }
    for (const ImagePageChoice& choice : ImagePageChoices())
        valid += (valid.empty() ? "" : ", ") + std::string(choice.optionName);
    throw UsageError(Formatted(Tr("--paper: the server has no paper '%s' (valid: %s)"), name.c_str(), valid.c_str()));
}

std::vector<SettingOverride> DefaultPaperSettings(const wxString& capabilities)
{
    std::vector<SheetInfoEntry> papers;
    ParseSheetInfo(capabilities, papers);
    if (papers.empty())
        return {};
    for (const SheetInfoEntry& paper : papers)
        if (paper.PaperName == "A4")
            return PaperSettings(capabilities, "A4");
    // Without A4, the server's first listed paper is used.
    return PaperSettings(capabilities, Utf8(papers.front().PaperName));
}

std::optional<LengthUnit> ServerLengthUnit(const wxString& capabilities)
{
    wxString unit;
    GetUnits(capabilities, unit);
    // Exact comparison: "Inch", "cm" or an empty unit give no unit.
    if (unit == "inch")
        return LengthUnit::Inch;
    if (unit == "mm")
        return LengthUnit::Millimetre;
    return std::nullopt;
}
