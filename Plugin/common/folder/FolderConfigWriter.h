// Writes a whole Folder.cfg from its record, its paths and its four settings sections.
#pragma once

#include <wx/string.h>

#include "Plugin/common/folder/FetchbinInfo.h"
#include "Plugin/common/folder/SettingsSections.h"

// Replaces any file at `path`, holding the folder configuration lock, by a rename so that a failed
// save leaves the old file as it was; `written` receives the path. The FilterSetting section is
// written only when `filterSetting` is named so.
void WriteFolderConfig(const wxString& path, const FetchbinInfo& info, const JobSettingMap& jobSettings,
                       const FetchbinPaths& paths, const wxXmlNode& filterSetting,
                       const ImposeSettingMap& imposeSettings, const PreflightList& preflight,
                       wxString& written);
