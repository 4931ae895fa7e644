// The page size that a finished job records in the output folder's Folder.cfg.
#pragma once

#include <cstdint>
#include <wx/arrstr.h>
#include <wx/string.h>

#include "Plugin/common/SettingsMap.h"

// "PageSize" with the paper's name, or "PageSize" "Custom" and "CustomPageSize" with the width
// and height as stored, joined by a blank. Nothing when no size is known: an empty entry would
// keep a later job from recording the real one.
void PageSizeJobSettings(SettingsMap& settings, wxArrayString& keys, wxArrayString& values);

// Adds the page size keys that the folder's Folder.cfg lacks, when the job succeeded and its
// output is not TIFF. A folder without Folder.cfg is left alone.
void AddPageSizeToFolderConfig(const wxString& outputFolder, SettingsMap& settings, int32_t status,
                               bool outputTiff);
