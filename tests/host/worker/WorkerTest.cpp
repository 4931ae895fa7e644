// Conversions in worker processes. The protocol and the texts directly; through the built program
// and a plug-in that crashes, hangs or grows on marked file names: such a job fails alone, with a
// message that says why, in `run` and in `watch`; a file that takes the watch down is tried once
// more, then goes to Fail; Ctrl-C ends a run after its running jobs, a second one at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sys/wait.h>

#include "../TempFolder.h"
#include "../watch/WatchSupport.h"
#include "host/worker/WorkerProcess.h"
#include "host/worker/WorkerProtocol.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Passed with --plugin to every run and watch below, so the marks in the input names (crash-me,
// hang-me, grow-me, slow-me) reach the plug-in that acts on them.
fs::path FaultyPlugin() { return BuildDir() / "test-plugins" / "libfaulty_filter.so"; }

// The inputs, each a copy of the G4 sample under the name given.
std::vector<std::string> Inputs(const TempFolder& t, const std::vector<std::string>& names)
{
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        // Creating the folder again on later passes does nothing once it exists; copy_file throws
        // if the name is already there, so the names passed in must be distinct.
        fs::create_directories(t / "in");
        fs::copy_file(Sample("bilevel-a4-g4.tif"), t / "in" / name);
        // Full paths are returned, and the run is given them as they are; the messages checked
        // below match on the file name at the end of each path.
        paths.push_back((t / "in" / name).string());
    }
    return paths;
}

std::vector<std::string> RunArgs(const TempFolder& t, const std::vector<std::string>& options,
                                 const std::vector<std::string>& inputs)
{
    // The options go between the fixed arguments and the inputs, so every input stays a trailing
    // positional argument.
    std::vector<std::string> args = {Fetchbin().string(), "run", "--plugin", FaultyPlugin().string(), "--out",
                                     (t / "out").string()};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), inputs.begin(), inputs.end());
    return args;
}

// The processes the host started (its workers), from every thread's list of children.
std::vector<pid_t> Children(pid_t host)
{
    // A child started by a thread other than the main one is listed only under that thread's task
    // entry, so every task of the host is read and the lists are joined.
    std::vector<pid_t> pids;
    for (const std::string& task : Names("/proc/" + std::to_string(host) + "/task")) {
        std::ifstream in("/proc/" + std::to_string(host) + "/task/" + task + "/children");
        // Each children file holds pids separated by spaces; reading stops at the end or at the
        // first thing that is not a number, which leaves an empty list for an empty file.
        for (pid_t pid; in >> pid;)
            pids.push_back(pid);
    }
    return pids;
}

// Ended: no such process, or one that only waits to be reaped.
bool Gone(pid_t pid)
{
    // For a process that does not exist the stream fails to open and stat stays empty, so no ')'
    // is found and the process counts as gone.
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    // The command name in parentheses can itself hold ')' or spaces, so the state letter is taken
    // two characters after the last ')': in "123 (a) b) Z 1" that is 'Z'.
    const size_t paren = stat.rfind(')');
    return paren == std::string::npos || stat.compare(paren + 2, 1, "Z") == 0;
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(WorkerProtocol, MessagesSurviveAnySplitOfTheirBytes)
{
    // The fields are chosen to trip up a framing that splits on separators: a newline inside a
    // field, a NUL and a newline in the middle of one, empty fields, and a message with no fields
    // at all.
    const std::vector<WorkerMessage> sent = {
        {"result", "-1", "line one\nline two", ""}, {"progress", std::string("a\0b\n7", 5), "50"}, {}};
    std::string bytes;
    for (const WorkerMessage& message : sent)
        bytes += EncodeMessage(message);
    // A chunk of 1 splits every length and separator; 1000 hands over all three messages in one
    // Feed, so the decoder must yield several messages from a single call.
    for (size_t chunk : {1, 2, 3, 7, 1000}) {
        MessageDecoder decoder;
        std::vector<WorkerMessage> received;
        for (size_t at = 0; at < bytes.size(); at += chunk) {
            // The last feed is cut to what remains: with 50 bytes and chunks of 7, the eighth feed
            // passes 50 − 49 = 1 byte.
            decoder.Feed(bytes.data() + at, std::min(chunk, bytes.size() - at));
            // Next is drained after every feed, since one feed can complete none, one or several
            // messages; an empty result means more bytes are needed, not an error.
            while (const auto message = decoder.Next())
                received.push_back(*message);
        }
        EXPECT_EQ(received, sent) << chunk;
    }
}

TEST(WorkerProtocol, RefusesBytesThatFrameNoMessage)
{
    // Each string starts the way a frame does but breaks it: a count that is not a number, a
    // negative number, one that overflows, digits followed by other text, an empty line, and forty
    // digits with no line end.
    for (const std::string& bytes : std::vector<std::string>{"x\n", "2\n-1\n", "1\n99999999999999999999\n", "1\n3x\nabc", "\n",
                                    std::string(40, '7')}) {
        MessageDecoder decoder;
        decoder.Feed(bytes.data(), bytes.size());
        // Throwing, rather than an empty result, is what separates a broken stream from one still
        // arriving; the forty digits must be refused rather than waited on.
        EXPECT_THROW(decoder.Next(), std::runtime_error) << bytes;
    }
}

TEST(WorkerProtocol, AJobAndItsResultTravelWhole)
{
    WorkerJob job;
    job.capabilities = "<Server>\n</Server>";
    job.settings = "<UI><COMBINEALLFILES>1</COMBINEALLFILES></UI>";
    // The folder holds a space and a byte that is not valid UTF-8, so it must come back as the
    // same raw bytes.
    job.folder = "/tmp/o ut/\xff";
    job.job.filterId = "KYV.TIFF.1";
    // Non-ASCII names test the UTF-8 conversion both ways, and a negative number tests the sign.
    job.job.jobName = wxString::FromUTF8("Scäns");
    job.job.extra = "x";
    job.job.number = -7;
    job.job.files.Add(wxString::FromUTF8("/in/ä b.tif"));
    job.job.files.Add("/in/c.tif");
    const WorkerJob back = DecodeJob(EncodeJob(job));
    EXPECT_EQ(back.capabilities, job.capabilities);
    EXPECT_EQ(back.settings, job.settings);
    EXPECT_EQ(back.folder, job.folder);
    EXPECT_EQ(back.job.filterId, job.job.filterId);
    EXPECT_EQ(back.job.jobName, job.job.jobName);
    EXPECT_EQ(back.job.extra, job.job.extra);
    EXPECT_EQ(back.job.number, job.job.number);
    EXPECT_EQ(back.job.files, job.job.files);

    ConvertedJob result;
    result.status = -1003;
    // A message with a newline and paths with a space test that list items keep their own
    // boundaries.
    result.message = "the page is too large\nfor the paper";
    result.produced = {"/out/a.pdf", "/out/b c.pdf"};
    result.notes = {"a.tif, image 2: 32-bit floating-point samples reduced to 16 bits"};
    result.warnings = {"a.tif, image 1: 72 ppi on the page, below the minimum of 150 ppi", "a.tif, image 2: cut off"};
    const ConvertedJob returned = DecodeResult(EncodeResult(result));
    EXPECT_EQ(returned.warnings, result.warnings);
    EXPECT_EQ(returned.status, result.status);
    EXPECT_EQ(returned.message, result.message);
    EXPECT_EQ(returned.produced, result.produced);
    EXPECT_EQ(returned.notes, result.notes);
    EXPECT_EQ(returned.warnings, result.warnings);
    // A second round with no outputs and an empty last warning: empty lists and empty strings must
    // come back as such rather than be dropped or merged.
    result.produced.clear();
    result.warnings = {"a.tif, image 1: 96 ppi on the page, below 150", ""};
    const ConvertedJob again = DecodeResult(EncodeResult(result));
    EXPECT_TRUE(again.produced.empty());
    EXPECT_EQ(again.notes, result.notes);
    EXPECT_EQ(again.warnings, result.warnings);

    EXPECT_THROW(DecodeResult(EncodeJob(job)), std::runtime_error);
    // Each breaks the result in one way: a status that is not a number, a count larger than the
    // items after it, a negative count, a field left over, a field missing.
    for (const WorkerMessage& broken : std::vector<WorkerMessage>{{"result", "x", "", "0", "0", "0"},
                                                                   {"result", "-1", "", "2", "/out/a.pdf", "0", "0"},
                                                                   {"result", "0", "", "0", "0", "-1"},
                                                                   {"result", "0", "", "0", "0", "0", "extra"},
                                                                   {"result", "0", "", "0", "0"}})
        EXPECT_THROW(DecodeResult(broken), std::runtime_error) << broken.size();
    // A count larger than the fields that remain is refused instead of read past the end.
    EXPECT_THROW(DecodeResult({"result", "-1", "", "0", "3", "one warning"}), std::runtime_error);
    EXPECT_THROW(DecodeProgress({"progress", "a.tif"}), std::runtime_error);
}

TEST(WorkerTexts, SayHowTheWorkerEnded)
{
    // A plain signal number reads as a termination by that signal under the wait macros, while 3
    // << 8 is 768, which reads as a normal exit with status 3; 0 is a normal exit with status 0.
    const struct {
        int waitStatus;  // as waitpid reports it: the signal, or the exit status times 256
        std::string text;
    } cases[] = {
        {SIGSEGV, "the filter stopped with signal 11 (segmentation fault)"},
        {SIGKILL, "the filter stopped with signal 9 (killed)"},
        {SIGABRT, "the filter stopped with signal 6 (aborted)"},
        {SIGBUS, "the filter stopped with signal 7 (bus error)"},
        {3 << 8, "the filter stopped with exit status 3"},
        {0, "the filter stopped with exit status 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoppedWorkerText(c.waitStatus), c.text) << c.waitStatus;
}

TEST(WorkerTexts, ReadTheResidentSetSizeOfAProcess)
{
    // Only the VmRSS line counts, whatever lines surround it, and its number is returned in kB:
    // 2048 kB comes back as 2048, not as VmPeak's 900.
    EXPECT_EQ(ResidentKilobytes("Name:\tfetchbin\nVmPeak:\t  900 kB\nVmRSS:\t    2048 kB\nVmData: 7 kB\n"), 2048u);
    EXPECT_EQ(ResidentKilobytes("VmRSS: 5 kB\n"), 5u);
    // A zombie's status has no VmRSS line, so no size is known; a VmRSS line without a number, or
    // an empty text, gives none either.
    EXPECT_EQ(ResidentKilobytes("Name:\tfetchbin\nState:\tZ (zombie)\n"), std::nullopt);
    EXPECT_EQ(ResidentKilobytes("VmRSS:\n"), std::nullopt);
    EXPECT_EQ(ResidentKilobytes(""), std::nullopt);
}

TEST(RunInWorkers, AFilterThatCrashesHangsOrGrowsFailsItsOwnJobOnly)
{
    TempFolder t;
    const auto inputs = Inputs(t, {"crash-me.tif", "hang-me.tif", "grow-me.tif", "good.tif"});
    // Two workers share four jobs under a 3 s time limit and a 400 MB memory limit; three marked
    // inputs each crash or trip one limit, and only good.tif converts.
    const Result r = RunProgram(
        RunArgs(t, {"--quiet", "--jobs", "2", "--job-timeout", "3", "--job-memory", "400M"}, inputs));
    // Status 1 with one of four jobs converted: the failed jobs set it even though another
    // succeeded.
    EXPECT_EQ(r.status, 1) << r.err;
    // Each failure is told with the file name and its cause, and the summary counts one output and
    // three failed jobs.
    for (const std::string line : {"crash-me.tif: the filter stopped with signal 11 (segmentation fault)\n",
                                    "hang-me.tif: the filter ran past the time limit of 3 s\n",
                                    "grow-me.tif: the filter grew past the memory limit of 400 MB\n",
                                    "good.tif -> ", "1 output in", "3 jobs failed"})
        EXPECT_TRUE(Holds(r.out, line)) << line << "\n" << r.out << r.err;
    // No partial output of a failed job, no working folder left.
    EXPECT_EQ(Names(t / "out"), std::vector<std::string>{"good.pdf"});
}

// The operator reads how the filter ended in their own language, the signal's name included.
TEST(RunInWorkers, ACrashIsToldInTheUsersLanguage)
{
    const struct {
        const char* language;
        std::string line;
    } cases[] = {
        {"de", "crash-me.tif: der Filter endete mit Signal 11 (Speicherzugriffsfehler)\n"},
        {"fr", "crash-me.tif\u00a0: le filtre s’est arrêté sur le signal 11 (erreur de segmentation)\n"},
    };
    for (const auto& c : cases) {
        TempFolder t;
        // Each language runs in its own folder with only LANGUAGE changed; the French line has a
        // no-break space before the colon and a typographic apostrophe, so it must match the
        // catalogue exactly.
        const Result r = RunProgram(RunArgs(t, {"--quiet"}, Inputs(t, {"crash-me.tif"})),
                                    {"LANG=C.UTF-8", std::string("LANGUAGE=") + c.language});
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_TRUE(Holds(r.out, c.line)) << c.language << "\n" << r.out << r.err;
    }
}

TEST(RunInWorkers, AWorkerKilledFromOutsideFailsItsJobAndTheNextJobHasANewOne)
{
    TempFolder t;
    // A time limit of 0 with hang-me means the kill below, and not a time limit, is what ends the
    // job.
    Process run(RunArgs(t, {"--jobs", "1", "--job-timeout", "0"}, Inputs(t, {"hang-me.tif", "good.tif"})));
    // Waiting for the plug-in's own line makes sure the worker holds the job before it is killed.
    ASSERT_TRUE(run.WaitForOutput("faulty filter: taken hang-me", 30s)) << run.Err();
    // With one job slot the host has one worker; waiting for exactly one child means the kill hits
    // that worker and not nothing.
    ASSERT_TRUE(Eventually([&] { return Children(run.Pid()).size() == 1; }));
    // After the kill good.tif still converts, which needs a new worker since the killed one is
    // gone.
    kill(Children(run.Pid())[0], SIGKILL);
    EXPECT_EQ(run.Wait(), 1) << run.Err();
    EXPECT_TRUE(Holds(run.Out(), "hang-me.tif: the filter stopped with signal 9 (killed)\n")) << run.Out();
    EXPECT_TRUE(Holds(run.Out(), "good.tif -> ")) << run.Out();
    EXPECT_EQ(Names(t / "out"), std::vector<std::string>{"good.pdf"});
}

TEST(RunInWorkers, WhatTheFilterSaysBesideItsOutputsReachesTheHost)
{
    TempFolder t;
    // A minimum of 1200 ppi is above the sample's resolution, so the filter warns but still
    // converts; the warning must cross from worker to host, and the exit status stays 0.
    const Result r = RunProgram(RunArgs(t, {"--quiet", "--min-resolution", "1200"}, Inputs(t, {"good.tif"})));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Holds(r.out, "warning good.tif, image 1: ")) << r.out;
    EXPECT_TRUE(Holds(r.out, "below the minimum of 1200 ppi\n")) << r.out;
}

TEST(RunInterrupted, FinishesTheRunningJobStartsNoOtherAndExits130)
{
    TempFolder t;
    // slow-me keeps its job running long enough for SIGINT to arrive mid-conversion, while a.tif
    // and b.tif wait behind it in the single job slot.
    Process run(RunArgs(t, {"--jobs", "1"}, Inputs(t, {"slow-me.tif", "a.tif", "b.tif"})));
    ASSERT_TRUE(run.WaitForOutput("faulty filter: taken slow-me", 30s)) << run.Err();
    run.Signal(SIGINT);
    // 130 is 128 plus SIGINT's number 2.
    EXPECT_EQ(run.Wait(), 130) << run.Err();
    EXPECT_TRUE(Holds(run.Err(), "fetchbin: interrupted: finishing the running jobs")) << run.Err();
    // The two not converted are a.tif and b.tif, which never started; only the running job was
    // allowed to finish.
    EXPECT_TRUE(Holds(run.Err(), "fetchbin: interrupted: 2 of 3 jobs not converted\n")) << run.Err();
    EXPECT_TRUE(Holds(run.Out(), "slow-me.tif -> ")) << run.Out();
    EXPECT_EQ(Names(t / "out"), std::vector<std::string>{"slow-me.pdf"});
    // qpdf --check shows the job finished after the interrupt wrote a complete PDF, not a cut-off
    // one.
    const Result check = RunProgram({"/usr/bin/qpdf", "--check", (t / "out/slow-me.pdf").string()});
    EXPECT_EQ(check.status, 0) << check.out;
}

TEST(RunInterrupted, ASecondInterruptEndsTheRunningJobAtOnce)
{
    TempFolder t;
    // With no time limit the hanging job can only be ended by the second interrupt.
    Process run(RunArgs(t, {"--jobs", "1", "--job-timeout", "0"}, Inputs(t, {"hang-me.tif", "good.tif"})));
    ASSERT_TRUE(run.WaitForOutput("faulty filter: taken hang-me", 30s)) << run.Err();
    ASSERT_TRUE(Eventually([&] { return Children(run.Pid()).size() == 1; }));
    run.Signal(SIGINT);
    // The second signal is sent only after the first is acknowledged, so the host has taken the
    // first before the second arrives.
    ASSERT_TRUE(run.WaitForOutput("finishing the running jobs", 30s)) << run.Err();
    run.Signal(SIGINT);
    EXPECT_EQ(run.Wait(), 130) << run.Err();
    // The hanging job counts as not converted along with good.tif, which never started.
    EXPECT_TRUE(Holds(run.Err(), "fetchbin: interrupted: 2 of 2 jobs not converted\n")) << run.Err();
    EXPECT_TRUE(Holds(run.Out(), "0 outputs in")) << run.Out();
    EXPECT_TRUE(Names(t / "out").empty());  // neither the half-written output nor the working folder
}

// The bin folder goes after any options; the wait for "watching" is non-fatal, so a watch that
// fails to start is still returned for the caller to inspect.
std::unique_ptr<Process> StartFaultyWatch(const fs::path& bin, const std::vector<std::string>& options = {})
{
    std::vector<std::string> args = {Fetchbin().string(), "watch", "--plugin", FaultyPlugin().string(),
                                     "--settle", "200"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(bin.string());
    auto watch = std::make_unique<Process>(args);
    EXPECT_TRUE(watch->WaitForOutput("watching", 30s)) << watch->Err();
    return watch;
}

fs::path NewFetchbin(const TempFolder& t)
{
    const fs::path bin = t / "bin";
    // A failed init is recorded but the path is still returned.
    EXPECT_EQ(RunFetchbin({"init", bin.string()}).status, 0);
    return bin;
}

TEST(WatchInWorkers, ACrashingFileGoesToFailAfterOneRetryAndTheWatchGoesOn)
{
    TempFolder t;
    const fs::path bin = NewFetchbin(t);
    auto watch = StartFaultyWatch(bin);
    fs::copy_file(Sample("bilevel-a4-g4.tif"), bin / "crash-me.tif");
    // crash-me crashes on both tries, so the Fail text carries the cause, "(tried twice)" and no
    // delivered output.
    ASSERT_TRUE(Eventually([&] { return fs::exists(bin / "Fail/crash-me.tif.txt"); })) << watch->Out() << watch->Err();
    EXPECT_EQ(ReadText(bin / "Fail/crash-me.tif.txt"),
              "failed crash-me.tif: the filter stopped with signal 11 (segmentation fault) (tried twice)\n"
              "nothing delivered\n");

    // The first crash is announced as a retry; only the second sends the file to Fail.
    EXPECT_TRUE(watch->WaitForOutput(
        "crash-me.tif: the filter stopped with signal 11 (segmentation fault); trying once more\n", 30s))
        << watch->Err();

    // good.tif reaching Done shows the watch went on after the failed file.
    fs::copy_file(Sample("bilevel-a4-g4.tif"), bin / "good.tif");
    ASSERT_TRUE(Eventually([&] { return fs::exists(bin / "Done/good.tif"); })) << watch->Out() << watch->Err();
    // A worker that ends while it waits for a job is replaced, not charged to the next job.
    ASSERT_TRUE(Eventually([&] { return Children(watch->Pid()).size() == 1; }));
    // The remaining worker is idle here, so killing it tests replacement outside any job.
    kill(Children(watch->Pid())[0], SIGKILL);
    fs::copy_file(Sample("bilevel-a4-g4.tif"), bin / "next.tif");
    ASSERT_TRUE(Eventually([&] { return fs::exists(bin / "Done/next.tif"); })) << watch->Out() << watch->Err();
    // This wait must time out: no failure may be charged to next.tif for the worker killed before
    // it.
    EXPECT_FALSE(watch->WaitForOutput("next.tif: the filter stopped", 1s)) << watch->Err();
    // Done keeps each input beside its PDF.
    EXPECT_EQ(Names(bin / "Done"), (std::vector<std::string>{"good.pdf", "good.tif", "next.pdf", "next.tif"}));
    EXPECT_EQ(Names(bin / "Fail"), (std::vector<std::string>{"crash-me.tif", "crash-me.tif.txt"}));
    // The job folder goes last, after the input and its text file.
    EXPECT_TRUE(Eventually([&] { return Names(bin / "Work").empty(); }));
    // SIGTERM ends the watch normally, with status 0.
    watch->Signal(SIGTERM);
    EXPECT_EQ(watch->Wait(), 0) << watch->Err();
}

TEST(WatchInWorkers, AFileThatTakesTheWatchDownTwiceGoesToFailAtTheNextStart)
{
    TempFolder t;
    const fs::path bin = NewFetchbin(t);
    // The file is copied in only on the first start; job.state in Work records the attempts, 1
    // after the first start and 2 after the second.
    for (const std::string attempt : {"1", "2"}) {
        auto watch = StartFaultyWatch(bin, {"--job-timeout", "0"});
        if (attempt == "1")
            fs::copy_file(Sample("bilevel-a4-g4.tif"), bin / "hang-me.tif");
        ASSERT_TRUE(Eventually([&] {
            const auto jobs = Names(bin / "Work");
            return jobs.size() == 1 && Holds(ReadText(bin / "Work" / jobs[0] / "job.state"), "attempts=" + attempt);
        })) << watch->Out() << watch->Err();
        ASSERT_TRUE(Eventually([&] { return !Children(watch->Pid()).empty(); }));
        // The worker pids are taken before the watch is killed, since Children can no longer list
        // them once it is gone.
        const std::vector<pid_t> workers = Children(watch->Pid());
        // SIGKILL gives the watch no chance to clean up, so the job folder stays in Work and the
        // next start finds it.
        watch->Signal(SIGKILL);
        watch->Wait();
        // A worker does not outlive its watch, even in the middle of a job.
        EXPECT_TRUE(Eventually([&] { return std::all_of(workers.begin(), workers.end(), Gone); }));
    }
    // The third start, with two attempts on record, sends the file to Fail without trying it
    // again; no time limit is needed.
    auto watch = StartFaultyWatch(bin);
    ASSERT_TRUE(Eventually([&] { return fs::exists(bin / "Fail/hang-me.tif.txt"); })) << watch->Out() << watch->Err();
    EXPECT_EQ(ReadText(bin / "Fail/hang-me.tif.txt"),
              "failed hang-me.tif: the watch stopped twice while converting it; not tried again\n"
              "nothing delivered\n");
    EXPECT_TRUE(Names(bin / "Done").empty());
    // The job folder goes last, after the input and its text file.
    EXPECT_TRUE(Eventually([&] { return Names(bin / "Work").empty(); }));
    watch->Signal(SIGTERM);
    EXPECT_EQ(watch->Wait(), 0) << watch->Err();
}

}  // namespace
