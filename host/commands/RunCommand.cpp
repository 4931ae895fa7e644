#include "host/commands/RunCommand.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unistd.h>

#include "host/config/FetchbinConfig.h"
#include "host/config/FetchbinLayout.h"
#include "host/options/FriendlySettings.h"
#include "host/plugin/JobExecution.h"
#include "host/jobs/JobSettingsCarryOver.h"
#include "host/jobs/OutputNames.h"
#include "host/jobs/ParallelJobs.h"
#include "host/plugin/PluginLibrary.h"
#include "host/jobs/ProgressBoard.h"
#include "host/text/RejectionReason.h"
#include "host/config/ServerSetup.h"
#include "host/config/SettingsDocument.h"
#include "host/text/Messages.h"
#include "host/text/WxText.h"
#include "host/options/Preflight.h"
#include "host/options/SettingChecks.h"
#include "host/text/FileNameText.h"
#include "host/worker/RunInterruption.h"
#include "host/worker/WorkerProcess.h"

namespace fs = std::filesystem;

namespace {

struct PreparedRun {
    std::unique_ptr<PluginLibrary> plugin;
    wxString capabilities;
    std::unique_ptr<wxXmlNode> settings;
};

// Everything that can be refused is checked here, before anything is written.
PreparedRun Prepare(const CommandLine& command)
{
    for (const std::string& input : command.operands) {
        std::error_code ec;
        if (!fs::exists(input, ec))
            throw UsageError(Formatted(Tr("%s: no such file or folder"), input.c_str()));
    }
    if (fs::exists(command.out) && !fs::is_directory(command.out))
        throw UsageError(Formatted(Tr("--out: %s is not a folder"), command.out.c_str()));
    // Its job settings could not be updated; better said now than skipped in silence.
    if (fs::is_regular_file(fs::path(command.out) / kFolderConfigName))
        RefuseOversizedXml(fs::path(command.out) / kFolderConfigName);
    PreparedRun run;
    run.capabilities = ReadCapabilities(command.capabilities);
    run.plugin = std::make_unique<PluginLibrary>(command.plugin.empty() ? DefaultPluginPath() : command.plugin);
    const PluginInfo info = run.plugin->Info();
    CheckRequiredFeatures(info, run.capabilities);

    std::unique_ptr<wxXmlDocument> document;
    const wxXmlNode* ui = nullptr;
    std::vector<SettingOverride> overrides;
    if (command.settings.empty()) {
        // Without a settings file: PDF, what people run this for, on the server's default paper.
        overrides = command.friendly.paper ? kPdfOutput : FreshSettings(run.capabilities);
    } else {
        document = LoadXmlFile(command.settings);
        ui = FindFilterUi(document->GetRoot(), info.identifier);
        if (!ui)
            throw SettingsError(Formatted(Tr("%s: holds no \"UI\" element with filter settings"), command.settings.c_str()));
    }
    const auto paper = command.friendly.paper ? PaperSettings(run.capabilities, *command.friendly.paper)
                                              : std::vector<SettingOverride>{};
    const auto friendly = FriendlySettings(command.friendly, paper, ServerLengthUnit(run.capabilities));
    overrides.insert(overrides.end(), friendly.begin(), friendly.end());
    overrides.insert(overrides.end(), command.sets.begin(), command.sets.end());
    PreflightChoice preflight = command.settings.empty() ? PreflightChoice{}
                                                         : PreflightFromFolderConfig(command.settings, {});
    if (command.minResolution)
        preflight.minimumResolution = *command.minResolution;
    if (command.strictPreflight)
        preflight.strict = *command.strictPreflight;
    const auto preflightKeys = PreflightSettings(preflight);
    overrides.insert(overrides.end(), preflightKeys.begin(), preflightKeys.end());
    run.settings = BuildSettingsNode(ui, overrides);
    const std::vector<std::string> pageOptions = PageOptionsGiven(command.friendly);
    if (!pageOptions.empty() && SettingValue(*run.settings, "OUTPUTFILETYPETIFF", "1") == "1")
        throw UsageError(Formatted(Tr("%s does not apply to TIFF output, which passes the files on unchanged"),
                                   pageOptions.front().c_str()));
    return run;
}

// The filter converts nothing when asked to merge into PostScript; say so instead of succeeding.
bool AsksForMergedPostScript(const wxXmlNode& settings)
{
    return SettingValue(settings, "COMBINEALLFILES", "0") == "1" && SettingValue(settings, "OUTPUTFILETYPEPS", "0") == "1" &&
           SettingValue(settings, "OUTPUTFILETYPETIFF", "1") != "1";
}

struct JobOutcome {
    bool ran = false;  // converted or failed; false: not started, or stopped by a second Ctrl-C
    ConvertedJob converted;
    std::vector<fs::path> delivered;
    std::string deliveryError;
};

struct InputJobs {
    std::string input;
    CollectedInput collected;
    size_t firstJob = 0;
};

fs::path NewWorkFolder(const fs::path& out)
{
    std::string pattern = (out / ".fetchbin-job-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw fs::filesystem_error("cannot make a working folder", out, std::error_code(errno, std::generic_category()));
    return pattern;
}

// A path the filter reports (absolute) as the operator named it: the input itself, or a file
// inside the input folder.
std::string AsGiven(const std::string& input, const std::string& reported)
{
    const fs::path relative = fs::path(reported).lexically_relative(fs::absolute(input));
    if (relative.empty() || *relative.begin() == "..")
        return reported;
    return relative == "." ? input : (fs::path(input) / relative).string();
}

WorkerLimits Limits(const CommandLine& command) { return {command.jobTimeoutSeconds, command.jobMemoryBytes}; }

ProgressBoard::Mode BoardMode(const CommandLine& command)
{
    if (command.quiet)
        return ProgressBoard::Mode::Quiet;
    return isatty(STDERR_FILENO) ? ProgressBoard::Mode::Terminal : ProgressBoard::Mode::Plain;
}

// Converts the jobs in `--jobs` worker processes, and delivers each job's outputs in job order,
// so numbered names do not depend on which job ends first. After Ctrl-C, jobs not yet started
// stay so; after a second one, the running jobs are ended too.
// `documents` carries the run's documents as every job sends them.
std::vector<JobOutcome> ConvertAll(const PreparedRun& run, const CommandLine& command, const fs::path& out,
                                   const WorkerJob& documents, const std::vector<const ReadyToProcessJobInfo*>& jobs,
                                   std::unique_ptr<WorkerProcess> firstWorker, RunInterruption& interruption)
{
    const unsigned workerCount = WorkerCount(command.jobs, jobs.size());
    std::vector<std::unique_ptr<WorkerProcess>> workers;
    if (workerCount > 0)
        workers.push_back(std::move(firstWorker));
    while (workers.size() < workerCount)
        workers.push_back(std::make_unique<WorkerProcess>(run.plugin->Path(), Limits(command)));
    interruption.OnSecond([&] {
        for (auto& worker : workers)
            worker->Stop();
    });
    std::vector<JobOutcome> outcomes(jobs.size());
    std::vector<fs::path> workFolders(jobs.size());
    std::vector<bool> finished(jobs.size());
    size_t nextToDeliver = 0;
    std::mutex deliveryMutex;
    ProgressBoard board(BoardMode(command), stderr);

    const auto deliver = [&](size_t index) {
        JobOutcome& outcome = outcomes[index];
        if (workFolders[index].empty())
            return;
        try {
            for (const fs::path& produced : outcome.converted.produced)
                outcome.delivered.push_back(MoveWithoutReplacing(produced, out, produced.filename().string()));
            CarryOverJobSettings(workFolders[index], out);
        } catch (const std::exception& e) {
            outcome.deliveryError = e.what();
        }
        std::error_code ignored;
        fs::remove_all(workFolders[index], ignored);
    };

    RunInParallel(
        jobs.size(), workerCount,
        [&](unsigned worker, size_t index) {
            const ReadyToProcessJobInfo& job = *jobs[index];
            JobOutcome& outcome = outcomes[index];
            try {
                workFolders[index] = NewWorkFolder(out);
                CopyFolderConfig(out, workFolders[index]);
                JobProgressSink sink(board, index + 1, jobs.size(), Printable(PathFromWx(job.jobName).string()),
                                     job.files);
                WorkerJob workerJob = documents;
                workerJob.folder = workFolders[index].string();
                workerJob.job = job;
                outcome.converted = workers[worker]->Convert(workerJob, &sink);
            } catch (const std::exception& e) {
                outcome.converted.status = -1;
                outcome.converted.message = e.what();
            }
            outcome.ran = outcome.converted.Succeeded() || !interruption.StopsRunningJobs();
            board.Finish(index + 1, outcome.converted.Succeeded());
            std::lock_guard lock(deliveryMutex);
            finished[index] = true;
            while (nextToDeliver < jobs.size() && finished[nextToDeliver])
                deliver(nextToDeliver++);
        },
        [&] { return interruption.Requested(); });
    interruption.OnSecond({});
    // An interrupted run leaves gaps: what did finish is delivered all the same.
    for (size_t index = nextToDeliver; index < jobs.size(); ++index)
        deliver(index);
    return outcomes;
}

// " (plot.tif, image 1: 32-bit floating-point samples reduced to 16 bits; ...)", or nothing.
std::string JoinedNotes(const std::vector<std::string>& notes)
{
    std::string text;
    for (const std::string& note : notes)
        text += (text.empty() ? " (" : "; ") + note;
    return text.empty() ? text : text + ")";
}

// Every output, rejected input and failed job, in the order of the inputs; the exit status.
int PrintSummary(const std::vector<InputJobs>& inputs, const std::vector<JobOutcome>& outcomes, const fs::path& out,
                 bool interrupted)
{
    size_t outputs = 0, rejected = 0, failed = 0, notRun = 0;
    for (const InputJobs& entry : inputs) {
        for (const std::string& path : entry.collected.rejected) {
            std::printf(Tr("rejected %s: %s\n"), Printable(AsGiven(entry.input, path)).c_str(), RejectionReason(path).c_str());
            ++rejected;
        }
        for (const SkippedEntry& skipped : entry.collected.skipped) {
            std::printf(Tr("skipped %s: %s\n"), Printable(AsGiven(entry.input, skipped.path.string())).c_str(),
                        skipped.reason.c_str());
            ++rejected;
        }
        if (entry.collected.jobs.empty() && entry.collected.rejected.empty() && entry.collected.skipped.empty()) {
            std::printf(Tr("rejected %s: holds no file to convert\n"), Printable(entry.input).c_str());
            ++rejected;
        }
        for (size_t j = 0; j < entry.collected.jobs.size(); ++j) {
            const JobOutcome& outcome = outcomes[entry.firstJob + j];
            if (!outcome.ran) {
                ++notRun;
                continue;
            }
            const ReadyToProcessJobInfo& job = entry.collected.jobs[j];
            const std::string name = Printable(PathFromWx(job.jobName).string());
            const std::string& why =
                outcome.converted.Succeeded() ? outcome.deliveryError : outcome.converted.message;
            for (const std::string& warning : outcome.converted.warnings)
                if (outcome.converted.Succeeded())
                    std::printf(Tr("warning %s\n"), warning.c_str());
            if (!why.empty()) {
                // Named as the operator gave it: the file, or the folder of a merged job.
                const std::string given =
                    job.files.size() == 1 ? AsGiven(entry.input, PathFromWx(job.files[0]).string()) : entry.input;
                std::printf(Tr("failed %s: %s\n"), Printable(given).c_str(), why.c_str());
                ++failed;
            }
            const std::string notes = JoinedNotes(outcome.converted.notes);
            for (const fs::path& path : outcome.delivered) {
                std::printf("%s -> %s%s\n", name.c_str(), Printable(path.string()).c_str(), notes.c_str());
                ++outputs;
            }
        }
    }
    // Three counts, each with its own plural: three phrases joined by the catalogue's pattern.
    const std::string outputsText = Formatted(TrCount("%zu output in %s", "%zu outputs in %s", outputs), outputs, out.c_str());
    const std::string rejectedText = Formatted(TrCount("%zu input rejected", "%zu inputs rejected", rejected), rejected);
    const std::string failedText = Formatted(TrCount("%zu job failed", "%zu jobs failed", failed), failed);
    std::printf(Tr("%s, %s, %s\n"), outputsText.c_str(), rejectedText.c_str(), failedText.c_str());
    if (interrupted) {
        std::fflush(stdout);
        std::fprintf(stderr,
                     TrCount("fetchbin: interrupted: %zu of %zu job not converted\n",
                             "fetchbin: interrupted: %zu of %zu jobs not converted\n", outcomes.size()),
                     notRun, outcomes.size());
        return 130;
    }
    return rejected || failed ? 1 : 0;
}

}  // namespace

int RunCommand(const CommandLine& command)
{
    const PreparedRun run = Prepare(command);
    if (AsksForMergedPostScript(*run.settings)) {
        std::fputs(Tr("fetchbin: the settings ask to merge files into PostScript, which the filter does not "
                      "do: choose PDF or TIFF for merged output, or turn merging off\n"),
                   stderr);
        return 1;
    }
    const fs::path out = command.out;
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec)
        throw UsageError(Formatted(Tr("--out: cannot make the folder %s: %s"), out.c_str(), ec.message().c_str()));

    // Collecting reads a few bytes of each file at most: it stays in the host.
    FilterObject collector = run.plugin->NewFilter();
    collector->SetServerCapabilities(run.capabilities);
    wxXmlNode settings(*run.settings);
    collector->LoadJobSettings(&settings);
    const WorkerJob documents = MakeWorkerJob(run.capabilities, *run.settings, {}, {});

    // The first worker is started now, while the host has no other thread, as a copy of it with
    // the plug-in loaded and the collector, not yet used, to convert with; it waits while the
    // inputs are collected.
    auto firstWorker = std::make_unique<WorkerProcess>(run.plugin->Path(), Limits(command));
    try {
        firstWorker->StartAsCopy(*run.plugin, {collector.get(), documents.capabilities, documents.settings});
    } catch (const std::runtime_error&) {
        // Tried again with its first job, which then fails saying why.
    }
    RunInterruption interruption;
    std::vector<InputJobs> inputs;
    size_t jobCount = 0;
    for (const std::string& input : command.operands) {
        fs::path absolute = fs::absolute(input).lexically_normal();
        if (absolute.filename().empty())  // "Scans/" names the folder Scans, not an empty name
            absolute = absolute.parent_path();
        inputs.push_back({input, CollectInput(*collector, absolute, out), jobCount});
        jobCount += inputs.back().collected.jobs.size();
    }
    std::vector<const ReadyToProcessJobInfo*> jobs;
    for (const InputJobs& entry : inputs)
        for (const ReadyToProcessJobInfo& job : entry.collected.jobs)
            jobs.push_back(&job);
    const auto outcomes = ConvertAll(run, command, out, documents, jobs, std::move(firstWorker), interruption);
    return PrintSummary(inputs, outcomes, out, interruption.Requested());
}
