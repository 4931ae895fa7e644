// Watching one folder with inotify and handing over each entry once it has stopped changing.
// The thread sleeps in poll() until an event, the next settle check or the stop signal.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

// Wakes every waiting watcher; safe to call from a signal-handling thread.
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;
    void Raise();
    bool Raised() const { return raised_; }
    int Descriptor() const { return fd_; }

private:
    int fd_;
    std::atomic<bool> raised_{false};
};

struct FolderWatchOptions {
    std::chrono::milliseconds quiet{2000};
    std::function<bool(const std::string&)> ignore;  // names that never become jobs
    std::function<void(const std::string&)> settled; // runs the job; the watch waits for it
};

// Watches `folder` until `stop` is raised; entries already there count as dropped at the start.
// Throws std::system_error when the folder cannot be watched or goes away.
void WatchFolder(const std::filesystem::path& folder, const FolderWatchOptions& options, const StopSignal& stop);
