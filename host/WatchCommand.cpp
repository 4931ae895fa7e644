/*
 * Watches one or more fetchbin folders at once, one thread per folder, all sharing a single loaded
 * plug-in. Each folder's layout and required features are checked, and its working folders
 * created, before any thread starts, so a bad folder stops the command early. SIGINT and SIGTERM
 * are blocked in every thread and taken by a waiter thread that raises the shared stop signal.
 * Once the watchers are joined, the waiter is woken if it is still waiting. The exit status is 1
 * when any watcher failed.
 */
#include "host/WatchCommand.h"

#include <csignal>
#include <cstdio>
#include <mutex>
#include <pthread.h>
#include <thread>

#include "host/FetchbinConfig.h"
#include "host/FolderWatch.h"
#include "host/PluginLibrary.h"
#include "host/ServerSetup.h"
#include "host/WatchedJob.h"

namespace fs = std::filesystem;

namespace {

// Keeps the watcher threads' lines from interleaving.
std::mutex printMutex;

void Print(std::FILE* stream, const std::string& line)
{
    std::lock_guard lock(printMutex);
    std::fprintf(stream, "%s\n", line.c_str());
    // Flushed at once, so lines appear promptly even when output goes to a pipe or a file.
    std::fflush(stream);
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
        options.settled = [&](const std::string& name) { RunDroppedEntry(context, name); };
        WatchFolder(context.layout.folder, options, stop);
    } catch (const std::exception& e) {
        Print(stderr, "fetchbin: " + context.layout.folder.string() + ": " + e.what() + "; no longer watched");
        failed = true;
    }
}

}  // namespace

int WatchCommand(const CommandLine& command)
{
    // Each context points at this one plug-in, which outlives every watcher because they are all
    // joined below.
    const PluginLibrary plugin(command.plugin.empty() ? DefaultPluginPath() : command.plugin);
    std::vector<WatchContext> contexts;
    for (const std::string& operand : command.operands) {
        const fs::path folder = fs::absolute(operand).lexically_normal();
        WatchContext context;
        context.plugin = &plugin;
        context.layout = ReadFetchbinLayout(folder);
        // A mismatch throws here, before any thread starts, so nothing is watched.
        CheckRequiredFeatures(plugin.Info(), ReadFetchbinCapabilities(folder));
        for (const fs::path* f : {&context.layout.work, &context.layout.fail, &context.layout.done, &context.layout.output})
            fs::create_directories(*f);
        const std::string prefix = folder.filename().string() + ": ";
        const bool quiet = command.quiet;
        // prefix and quiet are captured by value because the closure outlives this loop iteration.
        context.report = [prefix, quiet](const std::string& line) {
            if (!quiet)
                Print(stdout, prefix + line);
        };
        contexts.push_back(std::move(context));
    }

    // Signals go to one thread that only waits for them; the watchers finish their current job.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocked before any thread is made: new threads inherit the mask, so only sigwait receives
    // these signals.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    StopSignal stop;
    std::thread signalWaiter([&] {
        int signal = 0;
        sigwait(&signals, &signal);
        stop.Raise();
    });

    if (!command.quiet)
        for (const WatchContext& context : contexts)
            Print(stdout, "watching " + context.layout.folder.string() + ", outputs to " +
                              context.layout.output.string());
    std::vector<std::thread> watchers;
    // char, not bool: vector<bool> packs its elements into shared bytes, and each thread writes
    // its own slot.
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
    // When the watchers ended without a signal, the waiter is still in sigwait; a SIGTERM sent to
    // it stays pending under the mask and lets sigwait return.
    if (!stop.Raised())
        pthread_kill(signalWaiter.native_handle(), SIGTERM);
    signalWaiter.join();
    for (char f : failed)
        if (f)
            return 1;
    return 0;
}
