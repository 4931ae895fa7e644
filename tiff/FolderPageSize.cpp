/*
 * Turns the filter's page size settings into PageSize and, for custom sizes, CustomPageSize job
 * settings, and adds them to the output folder's configuration through AddMissingJobSettings, only
 * after a successful non-TIFF job.
 */
#include "tiff/FolderPageSize.h"

#include "Plugin/common/folder/JobSettingsUpdate.h"
#include "tiff/ErrorText.h"

void PageSizeJobSettings(SettingsMap& settings, wxArrayString& keys, wxArrayString& values)
{
    // Cleared first, so empty lists mean there is nothing to add.
    keys.clear();
    values.clear();
    if (!IsFlagSet(settings, "CUSTOMPAGESIZE")) {
        const wxString paper = wxString(settings["DEFAULTPAGESIZE"]).Trim(true);
        if (paper.empty())
            return;
        keys.push_back("PageSize");
        values.push_back(paper);
        return;
    }
    // A custom size needs both dimensions; if either is missing, nothing is written, not even
    // PageSize.
    if (settings["FORCEPAGESIZEX"].empty() || settings["FORCEPAGESIZEY"].empty())
        return;
    keys.push_back("PageSize");
    values.push_back("Custom");
    keys.push_back("CustomPageSize");
    // Example: FORCEPAGESIZEX "210" and FORCEPAGESIZEY "297" give "210 297".
    values.push_back(settings["FORCEPAGESIZEX"] + " " + settings["FORCEPAGESIZEY"]);
}

void AddPageSizeToFolderConfig(const wxString& outputFolder, SettingsMap& settings, int32_t status,
                               bool outputTiff)
{
    if (status != FB_OK || outputTiff)
        return;
    wxArrayString keys, values;
    PageSizeJobSettings(settings, keys, values);
    if (!keys.empty())
        AddMissingJobSettings(outputFolder, keys, values);
}
