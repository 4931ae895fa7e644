#include "host/text/Messages.h"
#include "host/commands/WatchCommand.h"

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cstdio>
#include <mutex>
#include <pthread.h>
#include <thread>

#include "host/config/FetchbinConfig.h"
#include "host/watch/FolderWatch.h"
#include "host/plugin/PluginLibrary.h"
#include "host/config/ServerSetup.h"
#include "host/config/SettingsDocument.h"
#include "host/watch/WatchedJob.h"
#include "host/text/FileNameText.h"
#include "host/worker/WorkerProcess.h"

namespace fs = std::filesystem;

namespace {

std::mutex printMutex;

// A watch is a service: every line goes to standard error, whole and at once, plain text without
// terminal codes, so that a journal or a log file shows it as it is.
void Print(const std::string& line)
{
    std::lock_guard lock(printMutex);
    std::fprintf(stderr, "%s\n", Printable(line).c_str());
    std::fflush(stderr);
}

// Each fetchbin on a thread of its own: leftovers first, then whatever is dropped.
void WatchFetchbin(const WatchContext& context, std::chrono::milliseconds quiet, const StopSignal& stop,
                   bool& failed)
{
    try {
        ResumeLeftoverJobs(context);
        FolderWatchOptions options;
        options.quiet = quiet;
        options.ignore = [&](const std::string& name) { return IsOwnEntry(context.layout, name); };
        options.settled = [&](const std::string& name) {
            // A job that cannot go on (a full disk, say) stays in Work for the next start; the
            // fetchbin is still watched.
            try {
                RunDroppedEntry(context, name);
            } catch (const std::exception& e) {
                Print(Formatted(Tr("fetchbin: %s: %s: %s; the job stays in %s"), context.layout.folder.c_str(),
                                name.c_str(), e.what(), context.layout.work.c_str()));
            }
        };
        WatchFolder(context.layout.folder, options, stop);
    } catch (const std::exception& e) {
        Print(Formatted(Tr("fetchbin: %s: %s; no longer watched"), context.layout.folder.c_str(), e.what()));
        failed = true;
    }
}

// One watch per fetchbin: a second one would take up the first one's running job as a leftover.
// The lock goes with the process, however it ends.
int LockFetchbin(const FetchbinLayout& layout)
{
    const fs::path lock = layout.folder / ".fetchbin-watch.lock";
    const int fd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0)
        throw SettingsError(Formatted(Tr("%s is watched already by another fetchbin watch"), layout.folder.c_str()));
    return fd;
}

}  // namespace

int WatchCommand(const CommandLine& command)
{
    const PluginLibrary plugin(command.plugin.empty() ? DefaultPluginPath() : command.plugin);
    std::vector<WatchContext> contexts;
    std::vector<std::unique_ptr<WorkerProcess>> workers;
    for (const std::string& operand : command.operands) {
        fs::path folder = fs::absolute(operand).lexically_normal();
        if (folder.filename().empty())  // "Scans/" is the fetchbin Scans: its lines say "Scans: ..."
            folder = folder.parent_path();
        WatchContext context;
        context.plugin = &plugin;
        workers.push_back(std::make_unique<WorkerProcess>(
            plugin.Path(), WorkerLimits{command.jobTimeoutSeconds, command.jobMemoryBytes}));
        context.worker = workers.back().get();
        context.layout = ReadFetchbinLayout(folder);
        for (const WatchContext& earlier : contexts) {
            std::error_code ec;
            if (fs::equivalent(earlier.layout.folder, folder, ec))
                throw UsageError(Formatted(Tr("watch: %s is given twice (as %s)"), operand.c_str(),
                                           earlier.layout.folder.c_str()));
        }
        CheckRequiredFeatures(plugin.Info(), ReadFetchbinCapabilities(folder));
        for (const fs::path* f : {&context.layout.work, &context.layout.fail, &context.layout.done, &context.layout.output})
            fs::create_directories(*f);
        LockFetchbin(context.layout);
        const std::string prefix = folder.filename().string() + ": ";
        const bool quiet = command.quiet;
        context.report = [prefix, quiet](const std::string& line) {
            if (!quiet)
                Print(prefix + line);
        };
        contexts.push_back(std::move(context));
    }

    // Signals go to one thread that only waits for them; the watchers finish their current job.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    StopSignal stop;
    std::thread signalWaiter([&] {
        int signal = 0;
        sigwait(&signals, &signal);
        stop.Raise();
    });

    if (!command.quiet)
        for (const WatchContext& context : contexts)
            Print(Formatted(Tr("watching %s, outputs to %s"), context.layout.folder.c_str(),
                            context.layout.output.c_str()));
    std::vector<std::thread> watchers;
    std::vector<char> failed(contexts.size(), 0);
    const std::chrono::milliseconds quiet(command.settleMilliseconds);
    for (size_t i = 0; i < contexts.size(); ++i)
        watchers.emplace_back([&, i] {
            bool f = false;
            WatchFetchbin(contexts[i], quiet, stop, f);
            failed[i] = f;
        });
    for (auto& w : watchers)
        w.join();
    if (!stop.Raised())
        pthread_kill(signalWaiter.native_handle(), SIGTERM);
    signalWaiter.join();
    for (char f : failed)
        if (f)
            return 1;
    return 0;
}
