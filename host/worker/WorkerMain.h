// The worker's side: what `fetchbin` does when started in worker mode by WorkerProcess.
#pragma once

#include <string>

class PluginLibrary;

// Converts each job read from the host's pipe and answers with its progress and its result,
// until the host closes the pipe. Returns the exit status.
int ServeJobs(const PluginLibrary& plugin);

// Loads the plug-in, then serves jobs.
int RunWorker(const std::string& pluginPath);
