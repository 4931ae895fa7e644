/*
 * Reads a fetchbin's XML file: the root's attributes into FetchbinInfo fields, the
 * InputFormatsSummary entries, and the Paths section. Files come through ParsedXmlFile, so
 * repeated reads of unchanged bytes share one parse. The root attributes are taken in the fixed
 * order of a table. Each table row pairs a name with a store function and a rule for a missing
 * attribute. When a required attribute is missing the walk stops: the fields before it are already
 * stored and the later ones are left untouched.
 */
#include "Plugin/common/folder/FetchbinInfo.h"

#include <cstdint>
#include <map>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include "Plugin/common/NumberText.h"
#include "Plugin/common/core/xml/FindElement.h"
#include "Plugin/common/core/xml/ParsedXml.h"

namespace {

// EndsWalk stops the walk, Skipped leaves the field as it was and goes on, and MinusOne sets
// server_version to -1 and goes on.
enum class WhenMissing { EndsWalk, Skipped, MinusOne };

using Store = void (*)(FetchbinInfo&, const wxString&);

struct RootAttribute {
    const char* name;
    Store store;
    WhenMissing whenMissing;
};

// A template on a member pointer lets one table hold a plain function pointer for each field.
template <wxString FetchbinInfo::*field>
void StoreText(FetchbinInfo& info, const wxString& text)
{
    info.*field = text;
}

// "1", trailing white space allowed.
template <bool FetchbinInfo::*field>
void StoreOneFlag(FetchbinInfo& info, const wxString& text)
{
    // Only trailing white space is trimmed: "1 " is true, but " 1" and "yes" are false.
    wxString trimmed = text;
    info.*field = trimmed.Trim(true) == "1";
}

// Any whole number other than 0.
template <bool FetchbinInfo::*field>
void StoreNumberFlag(FetchbinInfo& info, const wxString& text)
{
    // "2" is true; "0", "yes" and text that does not parse are false, and each overwrites the
    // field.
    int32_t number = 0;
    info.*field = ParseWholeNumber(text, number) && number != 0;
}

void StoreServerVersion(FetchbinInfo& info, const wxString& text)
{
    int32_t number = 0;
    // Text that is not a 32-bit whole number, such as "7.1", gives -1, the same as a missing
    // attribute.
    info.server_version = ParseWholeNumber(text, number) ? number : -1;
}

// The order in which the attributes are looked up.
const RootAttribute rootAttributes[] = {
    {"name", StoreText<&FetchbinInfo::name>, WhenMissing::EndsWalk},
    {"description", StoreText<&FetchbinInfo::description>, WhenMissing::EndsWalk},
    {"server_ip", StoreText<&FetchbinInfo::server_ip>, WhenMissing::EndsWalk},
    {"server_name", StoreText<&FetchbinInfo::server_name>, WhenMissing::EndsWalk},
    {"Enable", StoreOneFlag<&FetchbinInfo::Enable>, WhenMissing::EndsWalk},
    {"BaseVirtualPrinter", StoreText<&FetchbinInfo::BaseVirtualPrinter>, WhenMissing::EndsWalk},
    {"BaseVirtualPrinterName", StoreText<&FetchbinInfo::BaseVirtualPrinterName>, WhenMissing::EndsWalk},
    {"BaseVirtualPrinterDisplayName", StoreText<&FetchbinInfo::BaseVirtualPrinterDisplayName>,
     WhenMissing::EndsWalk},
    {"FBPresetName", StoreText<&FetchbinInfo::FBPresetName>, WhenMissing::EndsWalk},
    {"Centralized", StoreOneFlag<&FetchbinInfo::Centralized>, WhenMissing::EndsWalk},
    {"Isjobpresetattached", StoreOneFlag<&FetchbinInfo::Isjobpresetattached>, WhenMissing::EndsWalk},
    {"IsCustomInterval", StoreOneFlag<&FetchbinInfo::IsCustomInterval>, WhenMissing::EndsWalk},
    {"TimeInterval", StoreText<&FetchbinInfo::TimeInterval>, WhenMissing::EndsWalk},
    {"PPDVersion", StoreText<&FetchbinInfo::PPDVersion>, WhenMissing::EndsWalk},
    {"ServerTypeAndJPDefaultKeyInfo", StoreText<&FetchbinInfo::ServerTypeAndJPDefaultKeyInfo>,
     WhenMissing::EndsWalk},
    {"server_version", StoreServerVersion, WhenMissing::MinusOne},
    {"server_textversion", StoreText<&FetchbinInfo::server_textversion>, WhenMissing::EndsWalk},
    {"server_type", StoreText<&FetchbinInfo::server_type>, WhenMissing::EndsWalk},
    {"Fastkit", StoreText<&FetchbinInfo::Fastkit>, WhenMissing::EndsWalk},
    {"Fastkit_Supported", StoreNumberFlag<&FetchbinInfo::Fastkit_Supported>, WhenMissing::EndsWalk},
    {"Fastkit_Enabled", StoreNumberFlag<&FetchbinInfo::Fastkit_Enabled>, WhenMissing::EndsWalk},
    {"IsWidthBased", StoreNumberFlag<&FetchbinInfo::IsWidthBased>, WhenMissing::Skipped},
    {"Jobsmith_Supported", StoreNumberFlag<&FetchbinInfo::Jobsmith_Supported>, WhenMissing::Skipped},
    {"Jobsmith", StoreNumberFlag<&FetchbinInfo::Jobsmith>, WhenMissing::Skipped},
    {"JobsmithRule", StoreText<&FetchbinInfo::JobsmithRule>, WhenMissing::EndsWalk},
};

// Returns false when the walk ended at a missing attribute.
bool WalkRootAttributes(const std::map<wxString, wxString>& attributes, FetchbinInfo& info)
{
    for (const RootAttribute& attribute : rootAttributes) {
        // Example: a file without PPDVersion stores name through TimeInterval, leaves the later
        // fields unchanged and returns false, so JobsmithRuleDisplayValue is not set.
        const auto found = attributes.find(attribute.name);
        if (found != attributes.end())
            attribute.store(info, found->second);
        else if (attribute.whenMissing == WhenMissing::EndsWalk)
            return false;
        else if (attribute.whenMissing == WhenMissing::MinusOne)
            info.server_version = -1;
    }
    return true;
}

std::vector<InputFormatEntry> ReadInputFormats(const wxXmlNode* root)
{
    std::vector<InputFormatEntry> formats;
    const wxXmlNode* section = FindElement(root, "InputFormatsSummary", true);
    if (!section)
        return formats;
    for (const wxXmlNode* child = section->GetChildren(); child; child = child->GetNext()) {
        // Text nodes and elements without attributes are skipped. An element with other attributes
        // but no ShortName still adds an entry, with its names left as constructed.
        if (!child->GetAttributes())
            continue;
        InputFormatEntry entry;
        // DisplayName is read only when ShortName is present.
        if (child->GetAttribute("ShortName", &entry.ShortName))
            child->GetAttribute("DisplayName", &entry.DisplayName);
        formats.push_back(entry);
    }
    return formats;
}

}  // namespace

// Returns 0 when no file exists at the path. It returns -1 when the file exists but does not load,
// for example because it is too large, too deep or not XML. Otherwise it returns 1, even when the
// root attributes stop the walk.
int ReadFetchbinInfo(const wxString& path, FetchbinInfo& info)
{
    if (!wxFileName::FileExists(path))
        return 0;
    const auto document = ParsedXmlFile(path);
    if (!document)
        return -1;
    // A loaded document always has a root, so the root is not checked for null.
    const wxXmlNode* root = document->GetRoot();

    std::map<wxString, wxString> attributes;
    for (const wxXmlAttribute* a = root->GetAttributes(); a; a = a->GetNext())
        attributes.emplace(a->GetName(), a->GetValue());
    // A root with no attributes skips the walk entirely and leaves all those fields unchanged.
    if (!attributes.empty() && WalkRootAttributes(attributes, info)) {
        // The display text of the rule falls back to the rule itself.
        const auto display = attributes.find("JobsmithRuleDisplayValue");
        info.JobsmithRuleDisplayValue = display != attributes.end() ? display->second : info.JobsmithRule;
    }
    // The list is replaced on each successful read, and is emptied when the section is absent.
    info.inputFormats = ReadInputFormats(root);
    return 1;
}

// A file that does not load, or that has no Paths section, leaves `paths` unchanged.
void ReadPaths(const wxString& path, FetchbinPaths& paths)
{
    const auto document = ParsedXmlFile(path);
    if (!document)
        return;
    const wxXmlNode* section = FindElement(document->GetRoot(), "Paths", true);
    if (!section)
        return;
    const std::pair<const char*, wxString*> fields[] = {{"Workfolder", &paths.Workfolder},
                                                         {"Failfolder", &paths.Failfolder},
                                                         {"Movefolder", &paths.Movefolder},
                                                         {"Fetchbin", &paths.Fetchbin}};
    for (const auto& [name, field] : fields) {
        // Only direct children of Paths are searched, although Paths itself may be found at any
        // depth.
        const wxXmlNode* element = FindElement(section, name, false);
        if (element && element->GetAttributes())
            *field = element->GetAttributes()->GetValue();
    }
}
