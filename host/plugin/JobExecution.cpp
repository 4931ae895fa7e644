/*
 * Turns one input into filter jobs and runs one job in a folder of its own, judging the result by
 * what that folder then holds. CollectInput walks a folder tree depth-first, hands each level to
 * the filter's folder collector, and moves that level's job records and rejected paths into one
 * CollectedInput. ConvertJob empties the imaging library's messages before ProcessJob so that only
 * the job's own remain afterwards. It then merges the status, those messages and the preflight
 * findings into a ConvertedJob whose `produced` is empty on any failure.
 */
#include "host/plugin/JobExecution.h"

#include <algorithm>
#include <exception>

#include "host/config/FetchbinLayout.h"
#include "host/plugin/ImagingMessages.h"
#include "host/text/WxText.h"
#include "host/options/Preflight.h"
#include "host/text/Messages.h"

namespace fs = std::filesystem;

namespace {

// Each record is copied and then deleted, so the pointers left in `jobs` dangle and the vector
// must not be used again.
void Append(JobVector& jobs, wxArrayString& rejected, CollectedInput& collected)
{
    for (ReadyToProcessJobInfo* job : jobs) {
        collected.jobs.push_back(*job);
        delete job;  // the job vector's records are the host's
    }
    for (const wxString& path : rejected)
        collected.rejected.push_back(PathFromWx(path).string());  // the bytes on disk
}

// A folder's jobs come before those of its subfolders. If `equivalent` fails, it sets `ec` and
// returns false, so that subfolder is collected.
void CollectFolder(FBPlugin& filter, const fs::path& folder, const fs::path& outputFolder, CollectedInput& collected)
{
    JobVector jobs;
    wxArrayString rejected;
    filter.CollectJobsFromFolder(ToWx(folder), rejected, jobs);
    Append(jobs, rejected, collected);
    Subfolders subfolders = ListSubfolders(folder);
    for (SkippedEntry& skipped : subfolders.skipped)
        collected.skipped.push_back(std::move(skipped));
    for (const fs::path& subfolder : subfolders.folders) {
        std::error_code ec;
        if (outputFolder.empty() || !fs::equivalent(subfolder, outputFolder, ec))
            CollectFolder(filter, subfolder, outputFolder, collected);
    }
}

}  // namespace

CollectedInput CollectInput(FBPlugin& filter, const fs::path& input, const fs::path& outputFolder)
{
    CollectedInput collected;
    // Anything that is not a directory goes to the filter as a one-file list, which the filter may
    // reject.
    if (fs::is_directory(input)) {
        CollectFolder(filter, input, outputFolder, collected);
    } else {
        JobVector jobs;
        wxArrayString files, first, rejected;
        files.Add(ToWx(input));
        filter.CollectJobsFromFiles(files, first, rejected, jobs);
        Append(jobs, rejected, collected);
    }
    return collected;
}

std::vector<fs::path> OutputsIn(const fs::path& folder)
{
    // Everything but Folder.cfg and the hidden temporary its writer saves through: an input named
    // ".scan.tif" gives ".scan.pdf", an output like any other.
    const std::string configTemporary = std::string(".") + kFolderConfigName + ".";
    std::vector<fs::path> outputs;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != kFolderConfigName && name.rfind(configTemporary, 0) != 0)
            outputs.push_back(entry.path());
    }
    // Sorted because directory_iterator gives entries in no set order.
    std::sort(outputs.begin(), outputs.end());
    return outputs;
}

ConvertedJob ConvertJob(const PluginLibrary& plugin, FBPlugin& filter, const ReadyToProcessJobInfo& job,
                        const fs::path& folder, ProgressSink* progress)
{
    ConvertedJob result;
    wxString outputName;
    TakeImagingMessages(plugin);  // what earlier jobs on this thread left
    try {
        result.status = filter.ProcessJob(nullptr, job, ToWx(folder), outputName, progress);
    } catch (const std::exception& e) {
        // Once set here, this message takes precedence over the imaging library's failure line
        // below.
        result.status = -1;
        result.message = Formatted(Tr("the filter failed: %s"), e.what());
    }
    ImagingMessages imaging = TakeImagingMessages(plugin);
    result.notes = std::move(imaging.notes);
    result.warnings = TakePreflightFindings(folder);
    if (result.status != 0) {
        if (result.message.empty())
            result.message = imaging.failure;
        if (result.message.empty()) {
            wxString message;
            filter.GetErrorMessage(result.status, message);
            result.message = Utf8(message) + " (" + std::to_string(result.status) + ")";
        }
        // A strict preflight fails the job: its findings are why.
        for (size_t i = 0; result.status == kPreflightFailed && i < result.warnings.size(); ++i)
            result.message += (i ? "; " : ": ") + result.warnings[i];
        // Removes everything OutputsIn lists, complete files included; fs::remove throws on error.
        for (const fs::path& partial : OutputsIn(folder))
            fs::remove(partial);
        return result;
    }
    result.produced = OutputsIn(folder);
    // The filter gives every merged TIFF the same name; it goes out named after its folder, as a
    // merged PDF does ("Scans(Merged).tiff").
    if (outputName == "MergedTIFF.tiff" && result.produced.size() == 1 &&
        result.produced[0].filename() == "MergedTIFF.tiff") {
        const fs::path named = folder / (PathFromWx(job.jobName).string() + ".tiff");
        fs::rename(result.produced[0], named);
        result.produced[0] = named;
    }
    // Only file names are compared. The filter named the single input as its result, so the
    // unconverted input becomes the output.
    if (result.produced.empty() && job.files.size() == 1 &&
        outputName == ToWx(PathFromWx(job.files[0]).filename())) {
        const fs::path copy = folder / PathFromWx(outputName);
        fs::copy_file(PathFromWx(job.files[0]), copy);
        result.produced.push_back(copy);
    }
    if (result.produced.empty()) {
        result.status = -1;
        result.message = Tr("the filter reported success but wrote no output");
    }
    return result;
}
