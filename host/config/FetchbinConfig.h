// What `watch` and `settings` read of a fetchbin made by `fetchbin init`.
#pragma once

#include <filesystem>
#include <memory>
#include <wx/xml/xml.h>

#include "host/options/CommandLine.h"
#include "host/config/FetchbinLayout.h"

// What fetchbin converts to when nothing says otherwise.
extern const std::vector<SettingOverride> kPdfOutput;
// Settings where none are saved: PDF on the server's default paper (see DefaultPaperSettings).
std::vector<SettingOverride> FreshSettings(const wxString& capabilities);

// The layout from Folder.cfg's Paths (relative paths count from the fetchbin). The output folder
// is Paths/Outputfolder when present, else the Done folder. Throws SettingsError when the folder
// is not a fetchbin.
FetchbinLayout ReadFetchbinLayout(const std::filesystem::path& folder);

// The capability document kept beside Folder.cfg. Throws SettingsError.
wxString ReadFetchbinCapabilities(const std::filesystem::path& folder);

// The settings node of the fetchbin's filter: its own child of FilterSetting first, else the first
// "UI" in Folder.cfg; a fetchbin never configured has FreshSettings, as `fetchbin run` does.
std::unique_ptr<wxXmlNode> ReadFetchbinSettings(const std::filesystem::path& folder, const wxString& filterId);
