// One input turned into filter jobs, and one filter job converted in a folder of its own. Both
// `run` and `watch` go through here; where the outputs go afterwards is theirs to decide.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Plugin/common/FBPlugin.h"
#include "host/collect/FolderTree.h"

struct CollectedInput {
    std::vector<ReadyToProcessJobInfo> jobs;
    std::vector<std::string> rejected;  // full paths the filter does not take
    std::vector<SkippedEntry> skipped;   // what was not handed to the filter at all
};

// A folder is collected with CollectJobsFromFolder, and so is each of its subfolders (see
// FolderTree.h) but `outputFolder`, where earlier outputs lie; anything else with
// CollectJobsFromFiles.
CollectedInput CollectInput(FBPlugin& filter, const std::filesystem::path& input,
                            const std::filesystem::path& outputFolder = {});

class PluginLibrary;

struct ConvertedJob {
    int status = 0;
    std::string message;                          // why it failed: the imaging library's reason,
                                                  // else the filter's text or the host's
    std::vector<std::string> notes;               // images given a reduced form
    std::vector<std::filesystem::path> produced;  // complete outputs inside the job's folder
    bool filterStopped = false;  // its worker ended during the job, not ended by a limit of the host
    std::vector<std::string> warnings;            // the preflight's findings
    bool Succeeded() const { return status == 0; }
};

// Runs ProcessJob with `folder` (fresh, perhaps holding a Folder.cfg copy) as the output folder.
// A failed job leaves nothing in `produced` (a partial output is removed). With TIFF output and
// no merging the filter names the input itself as its result: the input is copied into `folder`
// then, so every result is delivered the same way. A success that wrote nothing is a failure.
// `filter` is an object of `plugin`, whose imaging library may tell why the job failed.
ConvertedJob ConvertJob(const PluginLibrary& plugin, FBPlugin& filter, const ReadyToProcessJobInfo& job,
                        const std::filesystem::path& folder, ProgressSink* progress);

// Files in a job folder that are outputs: everything but Folder.cfg and its writer's temporaries.
std::vector<std::filesystem::path> OutputsIn(const std::filesystem::path& folder);
