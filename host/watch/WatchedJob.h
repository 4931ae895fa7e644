// One entry dropped into a fetchbin, carried from the fetchbin through a job folder under Work to
// the output folder and Done (or Fail) in steps that a kill at any moment cannot undo or repeat
// (see JobState.h).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/config/FetchbinLayout.h"
#include "host/plugin/JobExecution.h"

class PluginLibrary;
class WorkerProcess;

struct WatchContext {
    const PluginLibrary* plugin = nullptr;  // collects the jobs
    WorkerProcess* worker = nullptr;         // converts them, one at a time
    FetchbinLayout layout;
    std::function<void(const std::string&)> report;  // one line per finished job
};

// Moves the entry into a new job folder and carries the job through. Returns false when the
// entry could not be claimed (it went away, or Work lies on another file system).
bool RunDroppedEntry(const WatchContext& context, const std::string& name);

// Carries on every job folder left in Work by an interrupted watch, oldest first.
void ResumeLeftoverJobs(const WatchContext& context);
