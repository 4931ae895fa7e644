/*
 * Reads a folder's preflight choice from its Folder.cfg, turns a choice into the three settings
 * that ask the filter for the preflight, and collects the filter's report afterwards. The filter
 * is given kPreflightReportName as the report name, and that is the name TakePreflightFindings
 * reads and then deletes.
 */
#include "host/options/Preflight.h"

#include <fstream>

#include "Plugin/common/NumberText.h"
#include "Plugin/common/folder/SettingsSections.h"
#include "host/text/WxText.h"

namespace fs = std::filesystem;

PreflightChoice PreflightFromFolderConfig(const fs::path& config, PreflightChoice choice)
{
    PreflightList entries;
    ReadPreflightSettings(ToWx(config), entries);
    // A later valid entry overrides an earlier one. An invalid or negative value is skipped and
    // does not mark the choice as coming from the file.
    for (const PreflightEntry& entry : entries) {
        double value = 0;
        if (entry.Key == "MinimumResolution" && ParseDecimal(entry.Value, value) && value >= 0) {
            choice.minimumResolution = Utf8(entry.Value);
            choice.fromFolderConfig = true;
        } else if (entry.Key == "Preflight" && (entry.Value == "strict" || entry.Value == "warn")) {
            choice.strict = entry.Value == "strict";
            choice.fromFolderConfig = true;
        }
    }
    return choice;
}

std::vector<SettingOverride> PreflightSettings(const PreflightChoice& choice)
{
    return {{"PREFLIGHTMINRESOLUTION", choice.minimumResolution},
            {"PREFLIGHTSTRICT", choice.strict ? "1" : "0"},
            {"PREFLIGHTREPORT", kPreflightReportName}};
}

std::vector<std::string> TakePreflightFindings(const fs::path& folder)
{
    std::vector<std::string> findings;
    const fs::path report = folder / kPreflightReportName;
    // A missing report opens as a failed stream and gives no findings. The removal ignores errors
    // for the same case.
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            findings.push_back(line);
    in.close();
    std::error_code ignored;
    fs::remove(report, ignored);
    return findings;
}
