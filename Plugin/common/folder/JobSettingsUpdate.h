// Adds job settings that a fetchbin's Folder.cfg does not hold yet.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Adds every key (trailing white space removed) that the JobSetting section of the Folder.cfg in
// `folder` lacks, compared without regard to case, with its value as value and display texts;
// existing values are never changed. Only the JobSetting section is rebuilt, everything else in
// the file stays as it stood, and the file is saved by a rename. A folder without Folder.cfg, a
// file that does not load, or nothing to add leaves the file untouched. Always returns 0.
int AddMissingJobSettings(const wxString& folder, const wxArrayString& keys, const wxArrayString& values);
