/*
 * Copies the output folder's Folder.cfg into a job's folder before the job, and afterwards merges
 * the job settings found in the job's copy back into the output folder's file.
 */
#include "host/jobs/JobSettingsCarryOver.h"

#include "Plugin/common/folder/FolderConfigFile.h"
#include "Plugin/common/folder/JobSettingsUpdate.h"
#include "Plugin/common/folder/SettingsSections.h"
#include "host/config/FetchbinLayout.h"
#include "host/text/WxText.h"

namespace fs = std::filesystem;

void CopyFolderConfig(const fs::path& outputFolder, const fs::path& jobFolder)
{
    const fs::path config = outputFolder / kFolderConfigName;
    // Nothing is copied when there is no regular Folder.cfg; overwrite_existing replaces a copy
    // left in the job folder by an earlier run.
    if (fs::is_regular_file(config))
        fs::copy_file(config, jobFolder / kFolderConfigName, fs::copy_options::overwrite_existing);
}

void CarryOverJobSettings(const fs::path& jobFolder, const fs::path& outputFolder)
{
    const fs::path jobConfig = jobFolder / kFolderConfigName;
    if (!fs::is_regular_file(jobConfig) || !fs::is_regular_file(outputFolder / kFolderConfigName))
        return;
    JobSettingMap settings;
    ReadJobSettings(ToWx(jobConfig), settings);
    wxArrayString keys, values;
    for (const auto& [key, value] : settings) {
        keys.Add(key);
        // Only each entry's Value text is handed over; the other fields of the map entry are
        // dropped.
        values.Add(value.Value);
    }
    // Keys already there are left alone, so handing over every key adds just the new ones.
    if (!keys.empty())
        AddMissingJobSettings(ToWx(outputFolder), keys, values);
}
