/*
 * Builds a whole new Folder.cfg in memory and saves it over the old one. NewRoot turns the record
 * into the root's attributes, NewInputFormats and NewPaths build the first two child sections, and
 * the settings writers append the rest. Each new node is handed to the document or to its parent,
 * which owns it from then on. WriteFolderConfig holds the folder configuration lock while it
 * builds and saves, so no other thread of this module can load, change and save the same file in
 * between.
 */
#include "Plugin/common/folder/FolderConfigWriter.h"

#include <utility>
#include <wx/thread.h>
#include <wx/xml/xml.h>

#include "Plugin/common/folder/FolderConfigFile.h"
#include "Plugin/common/folder/FolderConfigLock.h"

namespace {

// Written in decimal with its sign, so the unset server_version -1 is stored as "-1".
wxString Number(long value)
{
    return wxString::Format("%ld", value);
}

// Flags are stored as "1" or "0", never as words.
wxString Flag(bool value)
{
    return value ? "1" : "0";
}

// Attributes appear in the file in the order they are added here.
wxXmlNode* NewRoot(const FetchbinInfo& info)
{
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "Fetchbin");
    root->AddAttribute("name", info.name);
    root->AddAttribute("description", info.description);
    root->AddAttribute("server_ip", info.server_ip);
    root->AddAttribute("server_name", info.server_name);
    root->AddAttribute("server_version", Number(info.server_version));
    root->AddAttribute("server_textversion", info.server_textversion);
    root->AddAttribute("server_type", info.server_type);
    root->AddAttribute("BaseVirtualPrinter", info.BaseVirtualPrinter);
    root->AddAttribute("BaseVirtualPrinterName", info.BaseVirtualPrinterName);
    root->AddAttribute("BaseVirtualPrinterDisplayName", info.BaseVirtualPrinterDisplayName);
    root->AddAttribute("FBPresetName", info.FBPresetName);
    root->AddAttribute("PPDVersion", info.PPDVersion);
    root->AddAttribute("ServerTypeAndJPDefaultKeyInfo", info.ServerTypeAndJPDefaultKeyInfo);
    root->AddAttribute("Fastkit_Supported", Flag(info.Fastkit_Supported));
    root->AddAttribute("Fastkit_Enabled", Flag(info.Fastkit_Enabled));
    root->AddAttribute("Fastkit", info.Fastkit);
    root->AddAttribute("IsWidthBased", Flag(info.IsWidthBased));
    root->AddAttribute("Jobsmith_Supported", Flag(info.Jobsmith_Supported));
    // The three Jobsmith attributes exist only for a fetchbin that supports Jobsmith; otherwise
    // those fields are not saved at all.
    if (info.Jobsmith_Supported) {
        root->AddAttribute("Jobsmith", Flag(info.Jobsmith));
        root->AddAttribute("JobsmithRule", info.JobsmithRule);
        root->AddAttribute("JobsmithRuleDisplayValue", info.JobsmithRuleDisplayValue);
    }
    root->AddAttribute("Enable", Flag(info.Enable));
    root->AddAttribute("Centralized", Flag(info.Centralized));
    root->AddAttribute("Isjobpresetattached", Flag(info.Isjobpresetattached));
    root->AddAttribute("IsCustomInterval", Flag(info.IsCustomInterval));
    root->AddAttribute("TimeInterval", info.TimeInterval);
    return root;
}

// One InputFormat child per entry, in vector order; an empty vector still gives an empty
// InputFormatsSummary element.
wxXmlNode* NewInputFormats(const std::vector<InputFormatEntry>& formats)
{
    auto* section = new wxXmlNode(wxXML_ELEMENT_NODE, "InputFormatsSummary");
    for (const InputFormatEntry& format : formats) {
        auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, "InputFormat");
        element->AddAttribute("ShortName", format.ShortName);
        element->AddAttribute("DisplayName", format.DisplayName);
        section->AddChild(element);
    }
    return section;
}

wxXmlNode* NewPaths(const FetchbinPaths& paths)
{
    auto* section = new wxXmlNode(wxXML_ELEMENT_NODE, "Paths");
    // The table fixes the element order Failfolder, Workfolder, Movefolder, Fetchbin; all four are
    // always written, and an empty path becomes an empty attribute.
    const std::pair<const char*, const wxString*> fields[] = {{"Failfolder", &paths.Failfolder},
                                                               {"Workfolder", &paths.Workfolder},
                                                               {"Movefolder", &paths.Movefolder},
                                                               {"Fetchbin", &paths.Fetchbin}};
    for (const auto& [name, value] : fields) {
        auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, name);
        element->AddAttribute("path", *value);
        section->AddChild(element);
    }
    return section;
}

}  // namespace

// Nothing is read from the existing file: whatever it held that these arguments do not carry is
// gone after the save.
void WriteFolderConfig(const wxString& path, const FetchbinInfo& info, const JobSettingMap& jobSettings,
                       const FetchbinPaths& paths, const wxXmlNode& filterSetting,
                       const ImposeSettingMap& imposeSettings, const PreflightList& preflight,
                       wxString& written)
{
    wxCriticalSectionLocker lock(FolderConfigLock());
    wxXmlDocument document;
    wxXmlNode* root = NewRoot(info);
    // The resulting section order is InputFormatsSummary, Paths, JobSetting, ImposeSetting,
    // FilterSetting when it is named so, then PreflightSettings.
    document.SetRoot(root);
    root->AddChild(NewInputFormats(info.inputFormats));
    root->AddChild(NewPaths(paths));
    WriteJobSettings(root, jobSettings);
    WriteImposeSettings(root, imposeSettings);
    WriteFilterSetting(root, filterSetting);
    WritePreflightSettings(root, preflight);
    written = path;
    SaveFolderConfig(document, path);
}
