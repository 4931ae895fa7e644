// What a Folder.cfg says about its fetchbin: the root element's attributes with the input
// formats, and the four folder paths.
#pragma once

#include <cstdint>
#include <vector>
#include <wx/string.h>

struct InputFormatEntry {
    wxString DisplayName;
    wxString ShortName;
};

struct FetchbinInfo {
    wxString name;
    wxString description;
    wxString server_ip;
    wxString server_name;
    int32_t server_version = -1;
    wxString BaseVirtualPrinter;
    wxString BaseVirtualPrinterName;
    wxString BaseVirtualPrinterDisplayName;
    bool Enable = false;
    std::vector<InputFormatEntry> inputFormats;  // file order
    bool Centralized = false;
    bool Isjobpresetattached = false;
    bool IsCustomInterval = false;
    wxString TimeInterval;
    wxString FBPresetName;
    wxString PPDVersion;
    wxString ServerTypeAndJPDefaultKeyInfo;
    wxString server_textversion;
    wxString server_type;
    bool Fastkit_Supported = false;
    bool Fastkit_Enabled = false;
    wxString Fastkit;
    bool IsWidthBased = false;
    bool Jobsmith_Supported = false;
    bool Jobsmith = false;
    wxString JobsmithRule;
    wxString JobsmithRuleDisplayValue;
};

struct FetchbinPaths {
    wxString Failfolder;
    wxString Workfolder;
    wxString Movefolder;
    wxString Fetchbin;
};

// Fills the record from the Folder.cfg at `path`: 0 when the file does not exist (the record is
// left alone), -1 when it does not load as XML or has no root, 1 when it was read. The attributes
// are read in a fixed order and the first missing one ends the walk, except `server_version`
// (missing: -1), `IsWidthBased`, `Jobsmith_Supported` and `Jobsmith`. A `server_version` that is
// not a whole number reads as -1; a numeric flag that is not one reads as false.
int ReadFetchbinInfo(const wxString& path, FetchbinInfo& info);

// Fills the paths found in the `Paths` section; the rest keep their values.
void ReadPaths(const wxString& path, FetchbinPaths& paths);
