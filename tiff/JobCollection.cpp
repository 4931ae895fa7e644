/*
 * Builds the pieces that collecting jobs need: a folder listing sorted by file name, a job record
 * for a single file, and the name given to a merged job.
 */
#include "tiff/JobCollection.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

wxArrayString ListFolderFiles(const wxString& folder)
{
    wxArrayString files;
    // wxLogNull silences toolkit log messages for this scope, so a missing or unreadable folder
    // quietly gives an empty list.
    wxLogNull quiet;
    if (wxDir::Exists(folder))
        wxDir::GetAllFiles(folder, &files, wxString(), wxDIR_FILES);
    files.Sort(CompareFileNames);
    return files;
}

int CompareFileNames(const wxString& first, const wxString& second)
{
    const int ignoringCase = first.CmpNoCase(second);
    // Names equal apart from case, such as "a.tif" and "A.tif", fall back to the exact comparison,
    // so their order does not depend on the listing.
    return ignoringCase != 0 ? ignoringCase : first.Cmp(second);
}

ReadyToProcessJobInfo MakeFileJob(const wxString& filterId, const wxString& path)
{
    ReadyToProcessJobInfo job;
    job.filterId = filterId;
    job.jobName = wxFileName(path).GetFullName();
    job.files.push_back(path);
    return job;
}

wxString MergedJobName(const wxString& folder)
{
    return wxFileName(folder).GetFullName() + "(Merged)";
}
