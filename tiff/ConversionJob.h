// One job of the filter: every image of every input file rendered through kyvcsl into the output
// folder, and the page size recorded in that folder's Folder.cfg afterwards.
#pragma once

#include <cstdint>
#include <vector>
#include <wx/string.h>

#include "Plugin/common/FBPlugin.h"
#include "tiff/PageLayout.h"
#include "Plugin/common/SettingsMap.h"

// What a merged PDF gets with the first page of each file: a bookmark named after the file, and
// the document's title (the job name) with its creation time. Empty texts add nothing.
struct PdfMarks {
    wxString outlineEntry;
    wxString title;
    int64_t creationTime = 0;
};

// The preflight of a job's images: the minimum resolution on the page, and the findings so far.
struct ImageChecks {
    double minimumResolution = 0;
    std::vector<wxString> findings;
};

// Converts every image of one file, each placed by its own pixel size and resolution. Returns 1
// on success (also for a file of no images), 0 when kyvcsl fails (the images rendered so far stay
// in the output), -1002 for an empty input path.
int ConvertImageFile(PageLayout layout, const wxString& inputPath, const wxString& outputPath,
                     ProgressSink* progress, bool merge, bool mergeIntoTiff, bool postScript,
                     bool landscape, const PdfMarks& marks = {}, ImageChecks* checks = nullptr);

// The filter object's state that a job reads.
struct JobFilterState {
    const PageLayout& layout;
    SettingsMap& settings;
    bool outputPostScript;
    bool outputTiff;
    bool merge;
    bool substrateFamily;
};

// Runs the job and returns its status, which it also leaves in `status`; `outputName` receives
// the name of the last output. With PREFLIGHTMINRESOLUTION set the placed images are checked: the
// findings go to the file PREFLIGHTREPORT names in the output folder, and with PREFLIGHTSTRICT
// a finding fails the job. A failed file fails the whole job, whatever the files after it do.
int ProcessConversionJob(const JobFilterState& filter, int32_t& status, const ReadyToProcessJobInfo& job,
                         const wxString& outputFolder, wxString& outputName, ProgressSink* progress);
