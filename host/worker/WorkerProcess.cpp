#include "host/worker/WorkerProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/sstream.h>

#include "host/text/Messages.h"
#include "host/text/WxText.h"
#include "host/worker/WorkerMain.h"
#include "host/jobs/WriteAll.h"
#include "host/worker/WorkerPipe.h"

namespace fs = std::filesystem;

namespace {

// How often the worker's memory is looked at while it converts.
constexpr int kPollMilliseconds = 100;

// The signals a filter that crashes or is stopped ends with, in the user's language; any other
// by the C library's English name.
std::string SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return Tr("segmentation fault");
    case SIGABRT: return Tr("aborted");
    case SIGKILL: return Tr("killed");
    case SIGBUS: return Tr("bus error");
    case SIGFPE: return Tr("floating-point exception");
    case SIGILL: return Tr("illegal instruction");
    case SIGTERM: return Tr("terminated");
    default: break;
    }
    const char* description = sigdescr_np(signal);
    if (!description)
        return Tr("unknown signal");
    std::string text = description;
    if (!text.empty())
        text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

std::optional<uint64_t> ResidentKilobytesOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    return ResidentKilobytes(std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace

std::string StoppedWorkerText(int waitStatus)
{
    if (WIFSIGNALED(waitStatus))
        return Formatted(Tr("the filter stopped with signal %d (%s)"), WTERMSIG(waitStatus),
                         SignalName(WTERMSIG(waitStatus)).c_str());
    return Formatted(Tr("the filter stopped with exit status %d"), WEXITSTATUS(waitStatus));
}

std::string TimeLimitText(unsigned seconds)
{
    return Formatted(Tr("the filter ran past the time limit of %u s"), seconds);
}

std::string MemoryLimitText(uint64_t bytes)
{
    return Formatted(Tr("the filter grew past the memory limit of %llu MB"), static_cast<unsigned long long>(bytes >> 20));
}

std::optional<uint64_t> ResidentKilobytes(const std::string& procStatus)
{
    std::istringstream in(procStatus);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) != 0)
            continue;
        std::istringstream fields(line.substr(6));
        uint64_t kilobytes = 0;
        if (fields >> kilobytes)
            return kilobytes;
        return std::nullopt;
    }
    return std::nullopt;
}

WorkerJob MakeWorkerJob(const wxString& capabilities, const wxXmlNode& settings, const std::string& folder,
                        const ReadyToProcessJobInfo& job)
{
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(settings));
    wxStringOutputStream text;
    document.Save(text, wxXML_NO_INDENTATION);
    return {Utf8(capabilities), Utf8(text.GetString()), folder, job};
}

WorkerProcess::WorkerProcess(std::string pluginPath, WorkerLimits limits)
    : pluginPath_(std::move(pluginPath)), limits_(limits)
{
}

WorkerProcess::~WorkerProcess()
{
    // The host is done with its workers and ends soon after: waiting here would only wait for the
    // kernel to take the worker's memory down, the last thing a one-file run would do.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        close(toWorker_);
        close(fromWorker_);
    }
}

pid_t WorkerProcess::Pid() const
{
    std::lock_guard lock(mutex_);
    return pid_;
}

void WorkerProcess::Stop()
{
    std::lock_guard lock(mutex_);
    stopped_ = true;
    if (pid_ > 0)
        kill(pid_, SIGKILL);
}

namespace {

// A copy of a process with other threads may find a lock one of them held, held for good.
bool OnlyThread()
{
    std::error_code ec;
    auto threads = std::distance(fs::directory_iterator("/proc/self/task", ec), fs::directory_iterator());
    return !ec && threads == 1;
}

}  // namespace

void WorkerProcess::StartAsCopy(const PluginLibrary& plugin, const ReadyFilter& ready)
{
    Spawn(OnlyThread() ? &plugin : nullptr, ready);
}

void WorkerProcess::Spawn(const PluginLibrary* loaded, const ReadyFilter& ready)
{
    // A worker that has died must not take the host with it when the host writes to it.
    static std::once_flag ignorePipeSignal;
    std::call_once(ignorePipeSignal, [] { std::signal(SIGPIPE, SIG_IGN); });

    std::error_code ec;
    const std::string program = fs::read_symlink("/proc/self/exe", ec).string();
    if (ec)
        throw std::runtime_error(Formatted(Tr("cannot start a worker: %s"), ec.message().c_str()));
    int toWorker[2], fromWorker[2];
    if (pipe2(toWorker, O_CLOEXEC) != 0)
        throw std::runtime_error(Formatted(Tr("cannot start a worker: %s"), std::strerror(errno)));
    if (pipe2(fromWorker, O_CLOEXEC) != 0) {
        const int error = errno;
        close(toWorker[0]);
        close(toWorker[1]);
        throw std::runtime_error(Formatted(Tr("cannot start a worker: %s"), std::strerror(error)));
    }
    const char* argv[] = {program.c_str(), kWorkerModeArgument, pluginPath_.c_str(), nullptr};
    const pid_t host = getpid();
    // What the copy would otherwise write out a second time.
    if (loaded) {
        std::fflush(stdout);
        std::fflush(stderr);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec: the host may have threads.
        // The worker dies with the thread that started it, whatever ends it; Ctrl-C on a
        // terminal reaches the whole process group, and only the host decides what it stops.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != host)
            _exit(127);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGINT, &ignore, nullptr);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (loaded) {
            // The host's ends, or the copy would never see the host close its pipe.
            close(toWorker[1]);
            close(fromWorker[0]);
        }
        const int in = fcntl(toWorker[0], F_DUPFD_CLOEXEC, 10);
        const int out = fcntl(fromWorker[1], F_DUPFD_CLOEXEC, 10);
        if (in < 0 || out < 0 || dup2(in, kWorkerInput) < 0 || dup2(out, kWorkerOutput) < 0)
            _exit(127);
        if (loaded) {
            // The filter's findings in the user's language, as a worker started anew has them.
            LoadFilterMessages();
            _exit(ServeJobs(*loaded, ready));
        }
        execv(program.c_str(), const_cast<char* const*>(argv));
        _exit(127);
    }
    const int error = errno;
    close(toWorker[0]);
    close(fromWorker[1]);
    if (pid < 0) {
        close(toWorker[1]);
        close(fromWorker[0]);
        throw std::runtime_error(Formatted(Tr("cannot start a worker: %s"), std::strerror(error)));
    }
    std::lock_guard lock(mutex_);
    pid_ = pid;
    toWorker_ = toWorker[1];
    fromWorker_ = fromWorker[0];
    if (stopped_)  // stopped while it was being started
        kill(pid_, SIGKILL);
}

bool WorkerProcess::EndedWhileIdle()
{
    // Readable with no job sent: the worker's end of the pipe has closed.
    pollfd ended = {fromWorker_, POLLIN, 0};
    return poll(&ended, 1, 0) > 0;
}

int WorkerProcess::Reap(bool killFirst)
{
    close(toWorker_);
    close(fromWorker_);
    toWorker_ = fromWorker_ = -1;
    std::lock_guard lock(mutex_);
    if (killFirst)
        kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = 0;
    return status;
}

ConvertedJob WorkerProcess::Failed(const WorkerJob& job, const std::string& why, bool filterStopped)
{
    ConvertedJob result;
    result.status = -1;
    result.message = why;
    result.filterStopped = filterStopped;
    // What the worker left is half-written: nothing of a failed job is delivered.
    std::error_code ec;
    if (fs::is_directory(job.folder, ec))
        for (const fs::path& partial : OutputsIn(job.folder))
            fs::remove(partial, ec);
    return result;
}

ConvertedJob WorkerProcess::Convert(const WorkerJob& job, ProgressSink* progress)
{
    {
        std::lock_guard lock(mutex_);
        if (stopped_)
            return Failed(job, Tr("the conversion was stopped"), false);
    }
    // A worker that ended while it waited (a watch's worker idles for hours: the kernel's
    // out-of-memory killer may pick it) is replaced, so that the job is not charged with its end.
    if (pid_ != 0 && EndedWhileIdle())
        Reap(true);
    if (pid_ == 0)
        Spawn(nullptr);
    // A worker that ends just now shows as a broken pipe here and as its end below.
    WriteAll(toWorker_, EncodeMessage(EncodeJob(job)));
    const auto start = std::chrono::steady_clock::now();
    auto memoryLookedAt = start;
    MessageDecoder decoder;
    char buffer[65536];
    for (;;) {
        pollfd ready = {fromWorker_, POLLIN, 0};
        const int polled = poll(&ready, 1, kPollMilliseconds);
        if (polled > 0) {
            const ssize_t n = read(fromWorker_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return Failed(job, StoppedWorkerText(Reap(false)), true);
            try {
                decoder.Feed(buffer, size_t(n));
                while (const auto message = decoder.Next()) {
                    if (!message->empty() && (*message)[0] == "progress") {
                        const WorkerProgress p = DecodeProgress(*message);
                        if (progress)
                            progress->ReportProgress(wxString::FromUTF8(p.path.data(), p.path.size()), p.percent);
                        continue;
                    }
                    ConvertedJob result = DecodeResult(*message);
                    for (fs::path& produced : result.produced)
                        produced = fs::path(job.folder) / produced.filename();
                    return result;
                }
            } catch (const std::runtime_error& e) {
                Reap(true);
                return Failed(job, Formatted(Tr("the filter's worker broke off the conversion: %s"), e.what()), true);
            }
        }
        const auto now = std::chrono::steady_clock::now();
        if (limits_.timeoutSeconds > 0 && now - start > std::chrono::seconds(limits_.timeoutSeconds)) {
            Reap(true);
            return Failed(job, TimeLimitText(limits_.timeoutSeconds), false);
        }
        // At the polling pace, not at every progress message: /proc is read in the host's time.
        if (limits_.memoryBytes > 0 && now - memoryLookedAt >= std::chrono::milliseconds(kPollMilliseconds)) {
            memoryLookedAt = now;
            const auto resident = ResidentKilobytesOf(pid_);
            if (resident && *resident * 1024 > limits_.memoryBytes) {
                Reap(true);
                return Failed(job, MemoryLimitText(limits_.memoryBytes), false);
            }
        }
    }
}
