// A conversion in a worker process: fetchbin started again in worker mode, which loads the
// plug-in once and converts the jobs it is sent, one at a time. A worker that crashes, is killed,
// runs past its time or grows past its memory fails the job it was converting, never the host;
// the next job starts a new one.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <wx/xml/xml.h>

#include "host/worker/WorkerMain.h"
#include "host/worker/WorkerProtocol.h"

// The hidden first argument that makes fetchbin a worker: `fetchbin <this> PLUGIN`.
constexpr const char* kWorkerModeArgument = "--be-a-conversion-worker";

struct WorkerLimits {
    unsigned timeoutSeconds = 600;             // 0: none
    uint64_t memoryBytes = uint64_t(2) << 30;  // resident memory; 0: none
};

// "the filter stopped with signal 11 (segmentation fault)" or "... with exit status 3", for a
// status as waitpid gives it.
std::string StoppedWorkerText(int waitStatus);
std::string TimeLimitText(unsigned seconds);
std::string MemoryLimitText(uint64_t bytes);

// VmRSS of a /proc/PID/status text, in kilobytes; none when absent (a process that has ended).
std::optional<uint64_t> ResidentKilobytes(const std::string& procStatus);

// The job for a worker, with the documents written out as text.
WorkerJob MakeWorkerJob(const wxString& capabilities, const wxXmlNode& settings, const std::string& folder,
                        const ReadyToProcessJobInfo& job);

class WorkerProcess {
public:
    WorkerProcess(std::string pluginPath, WorkerLimits limits);
    // Kills the worker without waiting for it: for a host that is about to end.
    ~WorkerProcess();
    WorkerProcess(const WorkerProcess&) = delete;
    WorkerProcess& operator=(const WorkerProcess&) = delete;

    // Converts the job in the worker (started first when none runs), passing its progress on.
    // When the worker ends or is ended before it answers, the job fails with a message that says
    // how, its partial outputs are removed, and `stopped` says whether the filter itself ended.
    ConvertedJob Convert(const WorkerJob& job, ProgressSink* progress);

    // Starts the worker ahead of its first job as a copy of this process, which has `plugin`
    // loaded and `ready` set up: no program and plug-in to load again, and no filter to set up,
    // most of the time of a one-file run. As a new program, as Convert does, when this process
    // has other threads.
    void StartAsCopy(const PluginLibrary& plugin, const ReadyFilter& ready);

    // Ends the running conversion at once and fails any later one without starting it: the
    // worker is done for good. Safe from any thread, at any moment (a worker being started too).
    void Stop();
    // The worker's process id; 0 when none runs.
    pid_t Pid() const;

private:
    void Spawn(const PluginLibrary* loaded, const ReadyFilter& ready = {});
    bool EndedWhileIdle();
    // Reaps the worker, killed first when `kill`; returns its wait status.
    int Reap(bool kill);
    ConvertedJob Failed(const WorkerJob& job, const std::string& why, bool filterStopped);

    std::string pluginPath_;
    WorkerLimits limits_;
    mutable std::mutex mutex_;  // guards pid_ and stopped_ against Stop from another thread
    pid_t pid_ = 0;
    bool stopped_ = false;
    int toWorker_ = -1;
    int fromWorker_ = -1;
};
