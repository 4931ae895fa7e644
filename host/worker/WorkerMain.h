// The worker's side: what `fetchbin` does when started in worker mode by WorkerProcess.
#pragma once

#include <string>

class FBPlugin;
class PluginLibrary;

// A filter object already set up with a run's documents, as the run's jobs carry them: a worker
// started as a copy of the host converts with its copy of it instead of setting up its own.
struct ReadyFilter {
    FBPlugin* filter = nullptr;
    std::string capabilities;
    std::string settings;
};

// Converts each job read from the host's pipe and answers with its progress and its result,
// until the host closes the pipe. Returns the exit status.
int ServeJobs(const PluginLibrary& plugin, const ReadyFilter& ready = {});

// Loads the plug-in, then serves jobs.
int RunWorker(const std::string& pluginPath);
