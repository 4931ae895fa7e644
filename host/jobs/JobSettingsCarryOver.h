// A job runs in a folder of its own that holds a copy of the output folder's Folder.cfg; the job
// settings the filter adds there (the page size) are then added to the output folder's own.
#pragma once

#include <filesystem>

// Copies `outputFolder`'s Folder.cfg into `jobFolder`, when there is one.
void CopyFolderConfig(const std::filesystem::path& outputFolder, const std::filesystem::path& jobFolder);

// Adds the JobSetting keys of `jobFolder`'s Folder.cfg that `outputFolder`'s lacks, with the
// filter's own AddMissingJobSettings; nothing when either has no Folder.cfg.
void CarryOverJobSettings(const std::filesystem::path& jobFolder, const std::filesystem::path& outputFolder);
