// The preflight of a run or a watched job: the minimum resolution images must keep on the page,
// and whether a finding fails the job or only warns. The filter checks; the host asks for it and
// reads its findings back from a report in the job's folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/options/CommandLine.h"

// The report the filter writes into the job's folder; it is no output.
inline constexpr const char* kPreflightReportName = ".fetchbin-preflight.txt";

// The filter's status for a job that a strict preflight failed.
inline constexpr int kPreflightFailed = -1008;

struct PreflightChoice {
    std::string minimumResolution = "150";  // pixels per inch, as typed
    bool strict = false;
    bool fromFolderConfig = false;  // a Folder.cfg said either
};

// The PreflightSettings section of a Folder.cfg: MinimumResolution (pixels per inch) and
// Preflight ("strict" or "warn"). What the file does not say, or says in a way that is not
// valid, keeps its value in `choice`. A watched fetchbin is checked only when its Folder.cfg
// says either, so that a fetchbin set up before keeps its Done folder as it was.
PreflightChoice PreflightFromFolderConfig(const std::filesystem::path& config, PreflightChoice choice);

// The settings that ask the filter for the preflight.
std::vector<SettingOverride> PreflightSettings(const PreflightChoice& choice);

// The findings the filter reported in `folder`, one a line; the report is removed.
std::vector<std::string> TakePreflightFindings(const std::filesystem::path& folder);
