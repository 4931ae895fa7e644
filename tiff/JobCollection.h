// Pieces of the collecting operations: folder listing, job records and their names.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "Plugin/common/FBPlugin.h"

// The plain, visible files directly inside `folder`, ordered by name ignoring case (names that
// differ only in case in plain order), so that the pages of a merged job follow their names
// whatever order the file system lists them in.
wxArrayString ListFolderFiles(const wxString& folder);
// Ignoring case first, then exactly; usable with wxArrayString::Sort.
int CompareFileNames(const wxString& first, const wxString& second);
// A job of one file, named by the file's name and extension.
ReadyToProcessJobInfo MakeFileJob(const wxString& filterId, const wxString& path);
// The folder's last path component followed by "(Merged)"; a trailing separator leaves an empty
// component, giving "(Merged)" alone.
wxString MergedJobName(const wxString& folder);
