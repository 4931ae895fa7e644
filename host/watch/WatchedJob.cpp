/*
 * Carries one dropped entry through a job folder under Work. RunDroppedEntry writes a Claimed
 * state, renames the entry into input/ and hands the folder to CarryOn, which ResumeLeftoverJobs
 * also calls for folders an earlier watch left behind. CarryOn reads job.state and runs the
 * remaining steps in order: Convert (or GiveUp once two attempts were begun) up to Converted,
 * Deliver up to Moving, then Finish, which moves the input and its message file to Done or Fail
 * and removes the folder. Each step writes its new stage before the next one runs, so CarryOn
 * picks up at whatever stage was last written.
 */
#include "host/watch/WatchedJob.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "host/config/FetchbinConfig.h"
#include "host/jobs/JobSettingsCarryOver.h"
#include "host/watch/JobState.h"
#include "host/jobs/OutputNames.h"
#include "host/text/Messages.h"
#include "host/plugin/PluginLibrary.h"
#include "host/text/RejectionReason.h"
#include "host/config/SettingsDocument.h"
#include "host/options/Preflight.h"
#include "host/text/WxText.h"
#include "host/worker/WorkerProcess.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kStateName = "job.state";
constexpr const char* kMessageName = "message.txt";
constexpr const char* kDeliveredName = "delivered.txt";  // one line per output moved out so far

// Tests stop a watch at a known step (and kill it there) through FETCHBIN_TEST_HOLD.
void HoldForTestAt(const char* step)
{
    // Only an exact match of this step's name holds; pause() in an endless loop keeps the process
    // there until the test kills it.
    const char* hold = std::getenv("FETCHBIN_TEST_HOLD");
    if (!hold || std::string(hold) != step)
        return;
    std::fprintf(stderr, "fetchbin: holding at %s\n", step);
    std::fflush(stderr);
    for (;;)
        pause();
}

void WriteState(const fs::path& job, const JobState& state)
{
    WriteFileAtomically(job / kStateName, SerializeJobState(state));
}

std::optional<JobState> ReadState(const fs::path& job)
{
    std::ifstream in(job / kStateName, std::ios::binary);
    if (!in)
        return std::nullopt;
    // A missing file and a torn or foreign one both come back as no state.
    return ParseJobState(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::string NewJobName()
{
    // Nanoseconds of wall time padded to 20 digits make the names sort by time as strings, which
    // the oldest-first order of ResumeLeftoverJobs depends on; the pid and a per-process counter
    // keep names from colliding.
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    char name[64];
    std::snprintf(name, sizeof name, "job-%020lld-%d-%u",
                  (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(now).count(), int(getpid()),
                  counter++);
    return name;
}

void EndConversion(const fs::path& job, JobState& state, bool succeeded, const std::string& message)
{
    // Once Converted is written, a resumed job delivers instead of converting again.
    state.stage = JobStage::Converted;
    state.succeeded = succeeded;
    state.message = message;
    WriteState(job, state);
    HoldForTestAt("converted");
}

// A filter job in the fetchbin's worker. A job that its worker does not survive is tried once
// more in a new one: the fault may have been the worker's, not the file's.
ConvertedJob ConvertInWorker(const WatchContext& context, const WorkerJob& job, const std::string& name)
{
    ConvertedJob converted = context.worker->Convert(job, nullptr);
    // On a stopped filter the same job is sent once more, and its result stands whichever way it
    // goes.
    if (converted.filterStopped) {
        context.report(Formatted(Tr("%s: %s; trying once more"), name.c_str(), converted.message.c_str()));
        converted = context.worker->Convert(job, nullptr);
        if (converted.filterStopped)
            converted.message += Tr(" (tried twice)");
    }
    return converted;
}

void Convert(const WatchContext& context, const fs::path& job, JobState& state)
{
    const fs::path input = job / "input" / state.input;
    const fs::path out = job / "out";
    // Whatever an earlier attempt left is dropped, so out/ holds only this attempt's results.
    fs::remove_all(out);
    fs::create_directories(out);
    // The attempt is counted and written before converting, so a kill during the conversion still
    // counts toward the limit of two that CarryOn checks.
    ++state.attempts;
    WriteState(job, state);
    std::string message;
    bool succeeded = true;
    try {
        FilterObject filter = context.plugin->NewFilter();
        const wxString capabilities = ReadFetchbinCapabilities(context.layout.folder);
        filter->SetServerCapabilities(capabilities);
        wxString id;
        filter->GetId(id);
        const auto stored = ReadFetchbinSettings(context.layout.folder, id);
        const PreflightChoice preflight = PreflightFromFolderConfig(context.layout.folder / kFolderConfigName, {});
        const auto settings = BuildSettingsNode(
            stored->GetChildren(), preflight.fromFolderConfig ? PreflightSettings(preflight) : std::vector<SettingOverride>{});
        filter->LoadJobSettings(settings.get());
        const CollectedInput collected = CollectInput(*filter, input);
        // Stray files in a dropped folder are noted; only an input with nothing to convert fails.
        const char* line = collected.jobs.empty() ? Tr("rejected %s: %s\n") : Tr("skipped %s: %s\n");
        // Paths are given relative to input/, so input/x/a.txt is reported as x/a.txt.
        const auto given = [&](const fs::path& path) { return path.lexically_relative(job / "input").string(); };
        for (const std::string& rejected : collected.rejected)
            message += Formatted(line, given(rejected).c_str(), RejectionReason(rejected).c_str());
        for (const SkippedEntry& skipped : collected.skipped)
            message += Formatted(line, given(skipped.path).c_str(), skipped.reason.c_str());
        // Set only when jobs will run and something was listed; without jobs the same lines are
        // the failure itself.
        state.skippedNoted = !collected.jobs.empty() && !message.empty();
        if (collected.jobs.empty()) {
            if (collected.rejected.empty() && collected.skipped.empty())
                message += Tr("no file to convert\n");
            succeeded = false;
        }
        const WorkerJob documents = MakeWorkerJob(capabilities, *settings, {}, {});
        for (size_t i = 0; i < collected.jobs.size(); ++i) {
            // Output folders are numbered from 1 in job order; JobOutputFolders sorts them by
            // number, so delivery keeps this order.
            const fs::path folder = out / std::to_string(i + 1);
            fs::create_directories(folder);
            CopyFolderConfig(context.layout.folder, folder);
            WorkerJob workerJob = documents;
            workerJob.folder = folder.string();
            workerJob.job = collected.jobs[i];
            // Named as the rejected ones are: the file as dropped, or the dropped folder of a merged job.
            const wxArrayString& files = collected.jobs[i].files;
            const std::string name = files.size() == 1 ? given(PathFromWx(files[0])) : state.input;
            const ConvertedJob converted = ConvertInWorker(context, workerJob, name);
            // Warnings are listed only for a conversion that succeeded.
            for (const std::string& warning : converted.warnings)
                if (converted.Succeeded())
                    message += Formatted(Tr("warning %s\n"), warning.c_str());
            if (!converted.Succeeded()) {
                message += Formatted(Tr("failed %s: %s\n"), name.c_str(), converted.message.c_str());
                succeeded = false;
            }
            for (const std::string& note : converted.notes)
                message += Formatted(Tr("note: %s\n"), note.c_str());
            // Once any job returns notes, the flag stays set for the whole input.
            state.reducedNoted = state.reducedNoted || !converted.notes.empty();
        }
    } catch (const std::exception& e) {
        // An exception fails the whole input, but folders already filled in out/ stay there and
        // Deliver still moves them out.
        message += Formatted(Tr("failed: %s\n"), e.what());
        succeeded = false;
    }
    EndConversion(job, state, succeeded, message);
}

// A job that was converting when the watch ended, twice: the file may be what ends it. Whatever
// its conversions left is half-done.
void GiveUp(const fs::path& job, JobState& state)
{
    // Removing out/ keeps half-done output from being delivered.
    fs::remove_all(job / "out");
    EndConversion(job, state, false,
                  Formatted(Tr("failed %s: the watch stopped twice while converting it; not tried again\n"),
                            state.input.c_str()));
}

std::vector<fs::path> JobOutputFolders(const fs::path& out)
{
    // A folder name that is not a number parses as 0 and sorts first; sorting by number puts 10
    // after 9, unlike name order.
    std::vector<std::pair<unsigned long, fs::path>> numbered;
    std::error_code ec;
    for (fs::directory_iterator it(out, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory())
            numbered.emplace_back(std::strtoul(it->path().filename().c_str(), nullptr, 10), it->path());
    std::sort(numbered.begin(), numbered.end());
    std::vector<fs::path> folders;
    for (auto& [n, path] : numbered)
        folders.push_back(path);
    return folders;
}

// What is still in out/ is not delivered yet: each move takes one output out of it at once.
void Deliver(const WatchContext& context, const fs::path& job, JobState& state)
{
    fs::create_directories(context.layout.output);
    for (const fs::path& folder : JobOutputFolders(job / "out")) {
        for (const fs::path& output : OutputsIn(folder)) {
            // Each output leaves out/ in one move, so a resumed Deliver sees only those not yet
            // moved; delivered.txt gathers the placed paths across resumes.
            const fs::path placed = MoveWithoutReplacing(output, context.layout.output, output.filename().string());
            std::ofstream(job / kDeliveredName, std::ios::app) << Formatted(Tr("delivered %s\n"), placed.c_str());
            context.report(state.input + " -> " + placed.string());
            HoldForTestAt("delivering");
        }
        CarryOverJobSettings(folder, context.layout.output);
    }
    if (!state.message.empty()) {
        // Beside the input in Done or Fail: what was skipped or failed, and what went out anyway.
        std::ifstream delivered(job / kDeliveredName, std::ios::binary);
        const std::string lines(std::istreambuf_iterator<char>(delivered), {});
        // Written only when there is a message, so a clean success leaves no text file; a failure
        // that delivered nothing gets the "nothing delivered" line.
        WriteFileAtomically(job / kMessageName,
                            state.message + (lines.empty() && !state.succeeded ? Tr("nothing delivered\n") : lines));
    }
    const fs::path& target = state.succeeded ? context.layout.done : context.layout.fail;
    fs::create_directories(target);
    // Picks the first numbered name that is free in Done or Fail and records it before anything
    // moves, so a resumed Finish aims at the same path.
    for (unsigned n = 1;; ++n) {
        const fs::path candidate = target / NumberedName(state.input, n);
        if (!fs::exists(fs::symlink_status(candidate))) {
            state.destination = candidate.string();
            break;
        }
    }
    // Moving is written only after the message file exists; a kill before this reruns Deliver,
    // which finds the moved outputs already gone from out/.
    state.stage = JobStage::Moving;
    WriteState(job, state);
    HoldForTestAt("moving");
}

// The line of a converted input with a text file beside it, by what the file holds: skipped
// files, images given a reduced form, or else the preflight's warnings.
const char* DoneWithNotesLine(const JobState& state)
{
    // Both flags make the longest line; the last line covers a text file holding only warnings.
    if (state.skippedNoted && state.reducedNoted)
        return Tr("%s done, moved to %s; what was skipped and the images given a reduced form are listed in %s");
    if (state.skippedNoted)
        return Tr("%s done, moved to %s; what was skipped is listed in %s");
    if (state.reducedNoted)
        return Tr("%s done, moved to %s; the images given a reduced form are listed in %s");
    return Tr("%s done, moved to %s; its notes are in %s");
}

void Finish(const WatchContext& context, const fs::path& job, const JobState& state)
{
    const fs::path input = job / "input" / state.input;
    fs::path destination = state.destination;
    // An input already gone was moved by an earlier, killed Finish, and the recorded destination
    // is reported as it stands.
    if (fs::exists(fs::symlink_status(input)))
        destination = MoveWithoutReplacing(input, destination.parent_path(), destination.filename().string());
    const fs::path message = job / kMessageName;
    std::string notes;
    if (fs::exists(message))
        notes = MoveWithoutReplacing(message, destination.parent_path(), destination.filename().string() + ".txt").string();
    std::string why = state.message;
    // Trailing new lines are dropped and the rest turned into ';', so "a\nb\n" reports as "a;b" on
    // one line.
    while (!why.empty() && why.back() == '\n')
        why.pop_back();
    for (auto& c : why)
        c = c == '\n' ? ';' : c;
    if (!state.succeeded)
        context.report(Formatted(Tr("%s failed, moved to %s: %s"), state.input.c_str(), destination.c_str(), why.c_str()));
    else if (!notes.empty())
        context.report(Formatted(DoneWithNotesLine(state), state.input.c_str(), destination.c_str(), notes.c_str()));
    else
        context.report(Formatted(Tr("%s done, moved to %s"), state.input.c_str(), destination.c_str()));
    // Removing the folder last ends the job; a kill before it reruns Finish, which finds nothing
    // left to move.
    fs::remove_all(job);
}

void CarryOn(const WatchContext& context, const fs::path& job)
{
    std::optional<JobState> state = ReadState(job);
    if (!state) {
        // The state is written before the input comes in: without one the job never began.
        if (fs::is_empty(job / "input"))
            fs::remove_all(job);
        else
            context.report(Formatted(Tr("%s: unreadable job state, left as it is"), job.c_str()));
        return;
    }
    if (state->stage == JobStage::Claimed) {
        // The state is written before the rename, so a Claimed job without its input never
        // received the entry.
        if (!fs::exists(fs::symlink_status(job / "input" / state->input))) {
            fs::remove_all(job);
            return;
        }
        // Two attempts begun with neither reaching Converted means each ended with the watch.
        if (state->attempts >= 2)
            GiveUp(job, *state);
        else
            Convert(context, job, *state);
    }
    // Convert and GiveUp set Converted, so the same call goes on to deliver; a job found in Moving
    // goes straight to Finish.
    if (state->stage == JobStage::Converted)
        Deliver(context, job, *state);
    Finish(context, job, *state);
}

}  // namespace

bool RunDroppedEntry(const WatchContext& context, const std::string& name)
{
    const fs::path job = context.layout.work / NewJobName();
    fs::create_directories(job / "input");
    JobState claimed;
    claimed.input = name;
    // Writing the state before the rename means a kill in between leaves an empty input/, which
    // CarryOn removes.
    WriteState(job, claimed);
    std::error_code ec;
    fs::rename(context.layout.folder / name, job / "input" / name, ec);
    if (ec) {
        fs::remove_all(job);
        // An entry that went away is skipped without a report; any other error, such as a move
        // across file systems, is reported.
        if (ec != std::errc::no_such_file_or_directory)
            context.report(Formatted(Tr("%s: cannot move it into %s: %s (Work must lie on the fetchbin's file system)"),
                                     name.c_str(), context.layout.work.c_str(), ec.message().c_str()));
        return false;
    }
    HoldForTestAt("claimed");
    CarryOn(context, job);
    return true;
}

void ResumeLeftoverJobs(const WatchContext& context)
{
    std::vector<fs::path> jobs;
    std::error_code ec;
    // Only folders named "job-" count; sorting their paths puts the oldest first, as the time
    // leads each name.
    for (fs::directory_iterator it(context.layout.work, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory() && it->path().filename().string().rfind("job-", 0) == 0)
            jobs.push_back(it->path());
    std::sort(jobs.begin(), jobs.end());
    for (const fs::path& job : jobs) {
        context.report(Formatted(Tr("resuming %s"), job.filename().c_str()));
        CarryOn(context, job);
    }
}
